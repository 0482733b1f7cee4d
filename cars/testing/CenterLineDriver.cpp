/*
 * Steers a test car along a track by aiming at a point ahead, a fixed distance to the side of the
 * centre line. The constructor samples the line once; each physics step finds the nearest sample
 * and sets the steering input from there.
 */
#include "cars/testing/CenterLineDriver.h"

#include <algorithm>
#include <cmath>

#include "cars/CarController.h"
#include "engine/math/Mathf.h"
#include "track/TrackPath.h"

namespace CodeBase::Cars::Core::Testing {

using Engine::Vector3;

CenterLineDriver::CenterLineDriver(const Logic::Track::TrackPath& path, float sideOffset)
    : _path(&path)
    , _side(sideOffset)
{
    for (float d = 0.0f; d <= path.Length(); d += Spacing)
        _line.push_back(path.GetResultAt(d).position);
}

void CenterLineDriver::FixedUpdate()
{
    auto* car = GetComponent<CarController>();
    if (!car || !car->IsActive() || _line.empty())
        return;
    const Vector3 at = car->Position();
    std::size_t best = _nearest;
    // Searches only forward from the last match, so progress along the line never goes back.
    const std::size_t last = std::min(_line.size(), _nearest + SearchWindow);
    for (std::size_t i = _nearest; i < last; ++i) {
        if ((_line[i] - at).SqrMagnitude() < (_line[best] - at).SqrMagnitude())
            best = i;
    }
    _nearest = best;
    // Samples lie Spacing apart, so the index times Spacing is the distance along the path.
    const float ahead = std::min(static_cast<float>(best) * Spacing + LookAhead, _path->Length());
    const Engine::SplineSample sample = _path->GetResultAt(ahead);
    const Vector3 target = sample.position + sample.right * _side;
    const float heading = car->MovingAngle() * Engine::Mathf::Deg2Rad;
    const Vector3 forward(std::sin(heading), 0.0f, std::cos(heading));
    const float angle = Engine::SignedAngleAboutUp(forward, target - at);
    // An angle of 10 steers 0.4; from 25 on the steering is full.
    car->Input().Set(std::clamp(angle / 25.0f, -1.0f, 1.0f));
}

} // namespace CodeBase::Cars::Core::Testing
