#pragma once

namespace CodeBase::Logic::Track {

// A checkpoint gate on the track, as the start grid sees it.
class ICheckpoint {
public:
    virtual ~ICheckpoint() = default;
    // Metres from the start of the track path.
    virtual float TrackDistance() const = 0;
};

} // namespace CodeBase::Logic::Track
