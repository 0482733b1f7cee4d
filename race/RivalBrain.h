#pragma once

#include <memory>

#include "cars/CarSetup.h"
#include "cars/CarsFwd.h"
#include "engine/base/Event.h"
#include "engine/random/RandomFwd.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/DriverProgress.h"
#include "cars/CarController.h"
#include "cars/IStuntDriver.h"
#include "cars/StuntAI.h"
#include "race/IRivalPace.h"
#include "race/RaceFwd.h"
#include "race/RouteSteering.h"
#include "track/TrackFwd.h"

namespace CodeBase::Race {

// The computer driver of a rival car, beside its CarController and
// DriverProgress: steers along the track route, reports its share of the
// track, speeds up when the player is ahead (and, where the track allows,
// eases off when the player is behind), follows the player through
// shortcuts by chance and is revealed on the grid after a short delay.
//
//     Initialize(setup, slowdown, difficulty, player, random)  hidden on the grid
//     SetupNavigator(route); SetTrackPath(path)
//     DisplayCar()            shown after 0.5..1 s of game time
//     StartRace()             drives; UpdatePlayerRaceData every physics step
//
// The car's end callback (finish or fall) stops it for the rest of the race.
// The rival's stunts (StuntAI on the same object, when there is one) read
// its steering and gap and nudge its steering by their offset.
class RivalBrain final : public Engine::Component, public Cars::Core::IStuntDriver {
public:
    static constexpr float SlowdownClamp = 0.77f;
    static constexpr float MinCatchUp = 0.06f;
    static constexpr float MaxCatchUp = 0.8f;
    static constexpr float GapScale = 1.9f;
    static constexpr float AheadAssistShare = 0.3f;
    static constexpr float SpeedFollowRate = 0.02f;
    static constexpr float ShortcutFollowSeconds = 2.0f;

    // The catch-up step alone: the gap g = 1.9 x (player - own share),
    // clamped, and the target scale it asks for.
    struct CatchUp {
        float gap;
        float target;
    };
    static CatchUp CatchUpTarget(float playerShare, float ownShare, float base, float assist, bool slowdownAllowed);

    // `random` draws the skill, the reveal delay and the shortcut chance (the
    // game's generator); it must outlive the rival. `playerEvents` may be null.
    void Initialize(Cars::Core::CarSetup setup, bool rivalSlowdownAllowed, float globalDifficulty,
        Cars::Core::IPlayerRaceEvents* playerEvents, Engine::Random& random);
    void SetupNavigator(const Logic::Track::TrackRoute* route);
    void SetTrackPath(std::shared_ptr<const Logic::Track::TrackPath> trackPath) { _trackPath = std::move(trackPath); }
    void PaceBy(std::shared_ptr<IRivalPace> pace) { _pace = pace ? std::move(pace) : std::make_shared<FreePace>(); }

    void DisplayCar();
    void StartRace();
    void UpdatePlayerRaceData(float playerDistance);

    DriverProgress* RaceData() const;
    Cars::Core::CarController* Car() const;
    int Id() const override { return _id; }
    bool IsActive() const { return _isActive; }
    bool AllowedShortcut = false;
    float DistanceToPlayerNormalized() const override { return _distanceToPlayerNormalized; }
    float SteeringNormalized() const { return _steering.Steering(); }
    float SteeringAngle() const override { return _steering.Steering(); }
    // The route follower (its navigator is null without a route).
    const RouteSteering& Steering() const { return _steering; }
    float SpeedMultiplier() const { return _speedMultiplier; }
    float BaseSpeedMultiplier() const { return _baseSpeedMultiplier; }
    float AssistSpeedMultiplier() const { return _assistSpeedMultiplier; }
    // Whether the model is shown (the reveal after DisplayCar has run).
    bool IsModelShown() const { return _modelShown; }

    // RaceStarted (from IStuntDriver): raised when the rival is released.

    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnEndGame(bool isLose);
    void OnShortcutTaken();
    static Engine::Routine RevealAfter(RivalBrain* self, float seconds);
    static Engine::Routine ClearShortcutAfter(RivalBrain* self, float seconds);

    Engine::RoutineRunner _routines{*this};
    // The companions on the same object, found at first use.
    mutable Engine::Handle<Cars::Core::CarController> _car;
    mutable Engine::Handle<DriverProgress> _raceData;
    mutable Engine::Handle<Cars::Core::StuntAI> _stunt;
    mutable bool _stuntLooked = false;
    RouteSteering _steering;
    std::shared_ptr<const Logic::Track::TrackPath> _trackPath;
    std::shared_ptr<IRivalPace> _pace = std::make_shared<FreePace>();
    Engine::Random* _random = nullptr;
    Engine::Subscription _shortcutSubscription;
    int _id = 0;
    float _speedMultiplier = 1.0f;
    float _baseSpeedMultiplier = 1.0f;
    float _assistSpeedMultiplier = 0.5f;
    float _distanceToPlayerNormalized = 0.0f;
    bool _rivalSlowdownAllowed = false;
    bool _isActive = false;
    bool _modelShown = false;
};

} // namespace CodeBase::Race
