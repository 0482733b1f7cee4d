#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/Spline.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// One "scenery" entry of a part file (see data/Track/README.md): a kind of
// model ("lamps", "containers", "towers", "billboard", "trees") placed `at`
// metres along the road, or every `every` metres from `from` to `to`
// (fractions of the road), on `side` (-1 left, +1 right, 0 both), `offset`
// metres out from the road's edge.
struct SceneryEntry {
    std::string kind;
    float at = -1.0f; // below 0: placed every `every` metres instead
    float from = 0.0f;
    float to = 1.0f;
    float every = 30.0f;
    float side = 1.0f;
    float offset = 2.0f;
    float height = 0.0f; // 0: the kind's own
    int count = 0; // 0: the kind's own
    std::vector<Engine::Color> colors;
    std::string material; // empty: "TrackScenery" ("Containers" for containers)
};

// The models beside a part's road, one child object per entry, each one
// mesh. They stand off the road's edge, so they are built again for the
// width the road gets when the track is assembled (FitTo, called by the part
// builder with the level's width, or the part's own); built once for the
// part's own width when set, so a part placed without a track has them too.
// Merged with the track after the build, so they must not be refitted then.
class RoadScenery : public Engine::Component {
public:
    static constexpr int MaxPlacements = 400; // per entry: a lamp every metre of a long road is a content fault

    static bool IsKind(std::string_view kind);

    // The road must outlive the scenery; entries of an unknown kind are skipped.
    // `made` is the part's template when the scenery is made with the part:
    // while the part stands at the world origin, where every instance is
    // made, the models' meshes are the template's shared ones.
    void Set(Engine::Spline* road, std::vector<SceneryEntry> entries, float roadWidth,
        const TrackPartTemplate* made = nullptr);
    void FitTo(float roadWidth);
    float RoadWidth() const { return _roadWidth; }

private:
    void Fit(float roadWidth, const TrackPartTemplate* made);

    Engine::Handle<Engine::Spline> _road;
    std::vector<SceneryEntry> _entries;
    std::vector<Engine::Handle<Engine::Object>> _models;
    float _roadWidth = 0.0f;
};

} // namespace CodeBase::Logic::Track
