#pragma once

namespace CodeBase::Services::Sound {

// The effects mix's level: faded out at the end of a race, restored when the
// next race is set up.
class IGameSoundVolume {
public:
    virtual ~IGameSoundVolume() = default;
    virtual void FadeOut() = 0;
    virtual void Normalize() = 0;
};

} // namespace CodeBase::Services::Sound
