#pragma once

namespace CodeBase::Race {

// Something that happened in a race at one recorded frame (a firework fired,
// a car eliminated, the finish) that a playback does again at that frame.
class IReplayAction {
public:
    virtual ~IReplayAction() = default;
    virtual int Frame() const = 0;
    virtual void Play() = 0;
};

} // namespace CodeBase::Race
