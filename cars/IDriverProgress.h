#pragma once

#include "track/IRacerInfo.h"

namespace CodeBase::Cars::Core {

// The per-car race record on every car's scene object, as the car sees it.
// The race subsystem's DriverProgress component implements it (it also owns
// the name label); the car finds it on its own object. Whether the racer is
// out comes from IRacerInfo, which track props read too.
class IDriverProgress : public Race::IRacerInfo {
public:
    // Share of the track driven, 0..1; the player's race flow writes it.
    virtual float TrackPercent() const = 0;
    virtual void SetTrackPercent(float percent) = 0;
    virtual bool IsPlayer() const = 0;
    virtual int FinishPlace() const = 0;

    // Resets the record for a race (share 0, finish place 50, not eliminated).
    virtual void Initialize(bool isPlayer) = 0;
    // The race started: the record is active and the label shows (the
    // player's after labelDisplayDelay seconds).
    virtual void OnStartRace(float labelDisplayDelay, bool instantLabel) = 0;
    // The car's race ended: the label hides.
    virtual void OnEndGame() = 0;
    // Eliminated, finish place 30.
    virtual void MarkAsEliminated() = 0;
};

} // namespace CodeBase::Cars::Core
