#pragma once

#include <memory>
#include <optional>

#include "cars/CarPerformanceSpecs.h"
#include "core/CarPosition.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "track/ITrackProgress.h"

namespace CodeBase::Cars::Core {

// What a race builder tells a car before each race (CarController's set-up
// calls take one). Speeds are internal speed units: the square root of the
// horizontal speed in m/s, so 5.1 drives at 26.01 m/s.
class CarSetup {
public:
    static constexpr float DifficultySpeedRange = 0.45f;
    static constexpr float BaseMaxSpeed = 4.65f;
    static constexpr float DefaultMaxSpeed = 5.1f;
    static constexpr float PlatformBonusMaxSpeed = 4.8f;

    // The car's driver id in the race: 0 the player in a campaign race, 1 and
    // up the rivals, the slot in an online race. Reported with a finish or loss.
    int Id = 0;
    // Start pose.
    Data::CarPosition Position{Engine::Vector3::Zero(), Engine::Vector3::Forward()};
    // Measures the car's share of the track; may be null (no progress then).
    std::shared_ptr<const Logic::Track::ITrackProgress> TrackProgress;
    // Upgraded driving values; absent while performance upgrades are off.
    std::optional<CarPerformanceSpecs> Specs;
    // The race's top-speed scale (a computer driver's starting pace).
    float SpeedScale = 1.0f;
    // Extra top speed at full fever.
    float MaxSpeedBoost = 0.8f;
    // Top speed without fever; fill it with ComputeMaxCarSpeed.
    float MaxCarSpeed = DefaultMaxSpeed;
    // The track's finish point; falling 5 m below its height loses the race.
    Engine::Vector3 FinishPosition;
    bool IsBonusTrack = false;
    bool IsPlatformBonusTrack = false;
    // Share of a contact with a remote car that is taken back (0..1 once applied).
    float RemoteImpactDamping = 0.0f;
    // The game's seeded generator (it outlives the race); a rival's fever
    // scale is drawn from it, so every rival of a race gets its own. Null
    // keeps the meter's own generator (tools and tests that need no variety).
    Engine::Random* Random = nullptr;

    // The top speed of a level. With specs: specs->MaxSpeed(), or with speed
    // difficulty globalDifficulty * 0.45 + (MaxSpeed - 0.45). Without specs:
    // 5.1, or with speed difficulty 4.65 + globalDifficulty * 0.45, and at most
    // 4.8 on a platform-bonus track.
    static float ComputeMaxCarSpeed(const CarPerformanceSpecs* specs, bool speedDifficultyApplied,
        float globalDifficulty, bool isPlatformBonusTrack);
};

} // namespace CodeBase::Cars::Core
