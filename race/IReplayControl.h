#pragma once

namespace CodeBase::Race {

// The replay's start/stop control on screen (made by the screens above the
// race): the start button while a recorded race waits to be watched, the
// stop button while it plays.
class IReplayControl {
public:
    virtual ~IReplayControl() = default;
    virtual void SwitchToStopReplay() = 0;
    virtual void SwitchToStartReplay() = 0;
};

} // namespace CodeBase::Race
