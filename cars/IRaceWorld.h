#pragma once

namespace CodeBase::Race {

// What a car reports to: the race world it drives in (the single-device
// campaign and trial world, or the online one). Driver ids: the player's car
// is 0, rival n is n. The race implements it (WorldManager, OnlineRaceWorld);
// it lives here, below the race, because the cars call it.
class IRaceWorld {
public:
    virtual ~IRaceWorld() = default;

    // An online race, or a race with more than one driver.
    virtual bool IsMultiplayerRace() const = 0;
    // Only the online race world.
    virtual bool IsOnlineMultiplayer() const = 0;
    // The car of driver `id` crossed the finish line.
    virtual void OnFinish(int id) = 0;
    // The car of driver `id` is out of the race (fell, or was eliminated).
    virtual void OnLose(int id) = 0;
};

} // namespace CodeBase::Race
