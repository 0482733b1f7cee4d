#pragma once

namespace CodeBase::Cars::Core {

// The race camera changes the player's car asks for (the race's camera
// director implements it).
class ICarCameraDirector {
public:
    virtual ~ICarCameraDirector() = default;
    // The car fell out of the race: blend to the fall camera in `seconds`.
    virtual void BlendToFallCamera(float seconds) = 0;
    // The car came down on the finish platform.
    virtual void BlendToFinishLandingCamera() = 0;
};

} // namespace CodeBase::Cars::Core
