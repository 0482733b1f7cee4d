#pragma once

namespace CodeBase::Race {

// Something that happened in a race at one moment (a firework fired, a car
// eliminated) that a replay does again at the same moment.
class IReplayAction {
public:
    virtual ~IReplayAction() = default;
    virtual void Replay() = 0;
};

} // namespace CodeBase::Race
