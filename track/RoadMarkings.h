#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// Painted lines along the road (double line generators on this object's
// children): when created they are built once and their generators dropped,
// keeping the line meshes. UpdateLinesSize lays the lines alternately at
// the road's right and left edge: offsets (+w/2, up, 0), (-w/2, up, 0), ...
// Made with their part at the origin, every copy lays the same lines: the
// template keeps the first copy's (ShareThrough).
class RoadMarkings : public Engine::Component {
public:
    // Metres above the road's top face: just enough to draw over it.
    static constexpr float VerticalOffset = 0.02f;

    explicit RoadMarkings(float width = 19.0f, float lineWidth = 0.33f)
        : _width(width)
        , _lineWidth(lineWidth)
    {
    }

    void Awake() override { Initialize(); }
    // Builds every line and drops the generators (nothing left to do afterwards).
    void Initialize();
    void RebuildLines();
    void UpdateLinesSize();
    // The lines are laid once for every copy of `made`, under `key`, while
    // they are made at the origin; `made` is read only while they are made.
    void ShareThrough(const TrackPartTemplate* made, std::string key);

private:
    float _width;
    float _lineWidth;
    const TrackPartTemplate* _made = nullptr;
    std::string _key;
};

} // namespace CodeBase::Logic::Track
