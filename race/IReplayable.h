#pragma once

namespace CodeBase::Race {

// One thing the replay records and plays back: a car, a loose body, the car
// sound, a spectator, the HUD's steering wheel. The replay calls, per race:
//
//     Initialize()        once collected (find what the actor drives)
//     RecordState()       every recorded physics step
//     StartReplay()       before each playback (prepare, show frame 0)
//     PlayStateAt(frame)  every played physics step, frames from 0
//     OnEndRace()         at the race's end, as a playback reaches it
//     SetDefaults()       at the next race's reset (forget, act normally again)
//
// PlayStateAt is only given frames the actor recorded; an actor that
// recorded fewer (added late) shows nothing for the rest.
class IReplayable {
public:
    virtual ~IReplayable() = default;
    virtual void RecordState() = 0;
    virtual void StartReplay() = 0;
    virtual void Initialize() = 0;
    virtual void PlayStateAt(int frame) = 0;
    virtual void SetDefaults() = 0;
    virtual void OnEndRace() = 0;
};

} // namespace CodeBase::Race
