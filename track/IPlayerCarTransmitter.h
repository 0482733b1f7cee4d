#pragma once

namespace CodeBase::Logic::Track {

// Marks the player's car for the track's one-shot triggers (checkpoints,
// drift-zone gates): a component on the player's car object implements it.
class IPlayerCarTransmitter {
public:
    virtual ~IPlayerCarTransmitter() = default;
};

} // namespace CodeBase::Logic::Track
