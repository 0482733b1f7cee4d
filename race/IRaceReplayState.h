#pragma once

namespace CodeBase::Race {

// Whether the replay of the last race is playing (counters then stay still).
class IRaceReplayState {
public:
    virtual ~IRaceReplayState() = default;
    virtual bool IsPlaying() const = 0;
};

} // namespace CodeBase::Race
