#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "track/TrackFwd.h"

namespace CodeBase::Cars::Core::Testing {

// A scripted driver for whole-race tests and benchmarks. Add it to a car's
// object beside its CarController: once per physics step it steers the car
// towards a point of the track's centre line 14 m ahead, kept `sideOffset`
// metres to the side (positive to the right). Where the car is along the
// line comes from the nearest of the line's points sampled every 2 m,
// searched near the last one (the grid lies behind the line's start, where
// the track's own share reads 0). The path must outlive the driver.
class CenterLineDriver final : public Engine::Component {
public:
    CenterLineDriver(const Logic::Track::TrackPath& path, float sideOffset);

    void FixedUpdate() override;

private:
    static constexpr float Spacing = 2.0f; // metres
    static constexpr float LookAhead = 14.0f; // metres
    static constexpr std::size_t SearchWindow = 30; // points past the last nearest one

    const Logic::Track::TrackPath* _path;
    float _side;
    std::vector<Engine::Vector3> _line;
    std::size_t _nearest = 0;
};

} // namespace CodeBase::Cars::Core::Testing
