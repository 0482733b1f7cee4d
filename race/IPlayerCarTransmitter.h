#pragma once

namespace CodeBase::Race {

// Marks the player's car for one-shot track triggers (checkpoints, gates).
class IPlayerCarTransmitter {
public:
    virtual ~IPlayerCarTransmitter() = default;
};

} // namespace CodeBase::Race
