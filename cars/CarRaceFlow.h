#pragma once

#include <memory>

#include "cars/CarSetup.h"
#include "cars/CarsFwd.h"
#include "core/ICoroutineRunner.h"
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFwd.h"
#include "track/ITrackProgress.h"

namespace CodeBase::Cars::Core {

// When one car's race ends: at the finish, by falling more than 5 m below
// the finish point, or by dropping out of the world. For the player's car it
// also measures the share of the track driven and detects shortcuts. Owned
// by the car (CarController), configured at every set-up and called from the
// car's physics step and finish trigger.
//
// Reports go to the race world (the player's losses, every finish) and out
// through the events, which the car turns into presenter hooks, its own
// events and the opponent's end-of-race callback.
class CarRaceFlow {
public:
    static constexpr float FinishGravityPower = 50.0f;
    static constexpr float FallLoseHeight = 5.0f; // metres below the finish point
    static constexpr float WorldBottomY = -350.0f;
    static constexpr float WorldBottomResetY = -348.0f;
    static constexpr float ShortcutMinProgress = 0.1f;
    static constexpr float ShortcutProgressJump = 0.13f;
    static constexpr float ShortcutCheckDelay = 0.4f; // seconds of game time

    // Everything given must outlive the flow; raceData and world may be null
    // (nothing is reported to them then).
    CarRaceFlow(Engine::Transform& transform, CarSimulation& simulation, IDriverProgress* raceData,
        Race::IRaceWorld* world, Infrastructure::ICoroutineRunner& routineRunner);

    void Configure(const CarSetup& setup, bool isPlayer, Race::IRaceWorld* world);
    void SetRaceData(IDriverProgress* raceData) { _raceData = raceData; }

    // Every physics step of an active car (also after it finished).
    void CheckLosing();
    // Every physics step of the player's car while racing and not finished.
    void UpdateProgression();
    // Every physics step of an inactive car (before the start, after a fall).
    void UpdateFalling();
    // The car entered the finish trigger while active and not finished.
    void OnFinish();

    bool IsFinished() const { return _isFinished; }
    bool IsLose() const { return _isLose; }
    int Id() const { return _id; }

    Engine::Event<> Fell;
    Engine::Event<> FellInRace;
    Engine::Event<> FinishSucceeded;
    Engine::Event<float> TrackProgressed;
    Engine::Event<> ShortcutTaken;
    Engine::Event<bool> Ended; // isLose

private:
    Engine::Routine ShortcutCheck();

    Engine::Transform* _transform;
    CarSimulation* _simulation;
    IDriverProgress* _raceData;
    Infrastructure::ICoroutineRunner* _runner;
    Race::IRaceWorld* _world;
    bool _isPlayer = false;
    int _id = 0;
    Engine::Vector3 _finishPos;
    std::shared_ptr<const Logic::Track::ITrackProgress> _trackProgress;
    bool _isFinished = false;
    bool _isLose = false;
    float _shortcutStartPercent = 0.0f;
};

} // namespace CodeBase::Cars::Core
