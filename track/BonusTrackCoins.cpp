/*
 * Walks along the track path and drops groups of coin rows until it nears the end. One running
 * track position drives everything: its whole part picks the part path and its fraction the point
 * on it. Coins are placed in world space under a container that belongs to the track.
 */
#include "track/BonusTrackCoins.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "track/TrackCoin.h"
#include "track/TrackPath.h"

namespace CodeBase::Logic::Track {

BonusTrackCoins::BonusTrackCoins(
    const TrackPath& path, Engine::Object& track, std::shared_ptr<const Engine::Template> coin)
    : _path(path)
    , _track(track.GetHandle())
    , _coin(std::move(coin))
{
}

void BonusTrackCoins::Create()
{
    Engine::Object* track = _track.Get();
    if (!track || !_coin)
        return;
    Engine::World& world = track->GetWorld();
    Engine::Object* container = world.CreateObject(ContainerName, track);
    container->GetTransform().SetPosition(Engine::Vector3::Zero());
    _container = container->GetHandle();

    // Three part paths give a limit of 2.82. A path with no parts gives a negative limit and
    // leaves the container empty, which must be caught here because the loop below lays its first
    // group before it tests the limit.
    const float limit = static_cast<float>(_path.Count()) - EndMargin;
    if (limit <= 0.0f)
        return;
    float p = 0.0f;
    do {
        // The limit is tested only between groups, so a group is never cut short. Its last step
        // lies 3 x 0.022 = 0.066 past its start, less than EndMargin, so the part index stays
        // below the path count.
        for (int step = 0; step < CoinsInRow; ++step) {
            const float part = std::floor(p);
            const Engine::SplineSample sample = _path.GetResultAt(static_cast<int>(part), p - part);
            for (int r = 0; r < Rows; ++r) {
                Engine::Object* coin = world.Instantiate(*_coin, container);
                // The rows fall at -7, 0 and +7 m from the centre line. Subtracting one row
                // distance centres them only while Rows is 3.
                const Engine::Vector3 position = sample.position
                    + sample.right * (r * RowDeltaDistance - RowDeltaDistance) + Engine::Vector3(0.0f, Lift, 0.0f);
                // The coin's forward axis points across the road, not along it.
                coin->GetTransform().SetPositionAndRotation(
                    position, Engine::Quaternion::LookRotation(sample.right, Engine::Vector3::Up()));
                coin->GetTransform().SetLocalScale(Engine::Vector3::One() * TrackCoin::Scale);
            }
            p += StepBetweenCoins;
        }
        // A group advances the position by 4 x 0.022 + 0.12 = 0.208 in all. On three part paths
        // the 14th group starts at 2.704, and the next would start at 2.912, past the limit.
        p += StepBetweenGroups;
    } while (p < limit);
}

} // namespace CodeBase::Logic::Track
