#pragma once

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/device/DeviceFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Race {

// On the chase camera: its field of view by screen shape, and the player's
// camera preset.
//
// When it first runs the field of view becomes 92 on a narrow screen (width
// / height below 0.49: tall phones) and 84 otherwise. Once constructed with
// the settings service it applies the player's preset then and on every
// CameraSettingsChanged: field of view = the preset's Fov on a narrow screen,
// Fov - 8 otherwise; follow offset (0, Height, -Distance); the car held at
// the preset's Angle of the frame height. (The default preset, Fov 92, gives
// the same field of view as the shape rule.) A preset value that is not a
// usable number (a hand-edited settings file) leaves that part as it was.
class RaceCameraSettings final : public Engine::Component {
public:
    static constexpr float NarrowScreenAspectThreshold = 0.49f;
    static constexpr float NarrowScreenFOV = 92.0f;
    static constexpr float RegularFOV = 84.0f;
    static constexpr float RegularFOVOffset = -8.0f;

    // `device` gives the screen's shape; without one the screen counts as
    // regular.
    void Construct(Services::Settings::ISettingsService& settingsService, const Engine::IDevice* device);

    // Applies the player's current preset now.
    void UpdateSettings();
    bool IsNarrowScreen() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Listen();

    Engine::Handle<Engine::VirtualCamera> _camera;
    Services::Settings::ISettingsService* _settingsService = nullptr;
    const Engine::IDevice* _device = nullptr;
    Engine::Subscription _settingsChanged;
    bool _started = false;
};

} // namespace CodeBase::Race
