/*
 * Drives the lens, follow offset and look-at height of the virtual camera on the same object from
 * the player's saved camera preset. This needs both the settings service from Construct and the
 * engine's Start, which may come in either order; whichever comes second calls UpdateSettings.
 * From then on a subscription, held only while the component is enabled, repeats the call on each
 * settings change.
 */
#include "race/RaceCameraSettings.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/ISettingsService.h"
#include "core/PlayerGameSettings.h"
#include "engine/base/Log.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/device/IDevice.h"

namespace CodeBase::Race {

namespace {
bool UsableFov(float fov)
{
    // Both bounds are exclusive, so 1 and 179 themselves are refused, as are NaN and the
    // infinities.
    return std::isfinite(fov) && fov > 1.0f && fov < 179.0f;
}
} // namespace

void RaceCameraSettings::Construct(Services::Settings::ISettingsService& settingsService, const Engine::IDevice* device)
{
    _settingsService = &settingsService;
    _device = device;
    // An inactive component does not subscribe here; its later OnEnable does.
    if (IsActiveAndEnabled())
        Listen();
    if (_started)
        UpdateSettings();
}

void RaceCameraSettings::Awake()
{
    _camera = Engine::MakeHandle(GetComponent<Engine::VirtualCamera>());
}

void RaceCameraSettings::OnEnable()
{
    Listen();
}

void RaceCameraSettings::OnDisable()
{
    _settingsChanged.Reset();
}

void RaceCameraSettings::Listen()
{
    // Construct and OnEnable both come here, in either order. The Active check keeps a single
    // subscription, so one change runs UpdateSettings once.
    if (_settingsService && !_settingsChanged.Active())
        _settingsChanged = _settingsService->CameraSettingsChanged.Subscribe([this] { UpdateSettings(); });
}

bool RaceCameraSettings::IsNarrowScreen() const
{
    // A height of zero would divide by zero below. For example, 1080 x 2400 gives 0.45 and is
    // narrow, 1080 x 1920 gives 0.5625 and is not.
    if (!_device || _device->ScreenHeight() <= 0)
        return false;
    const float aspect = static_cast<float>(_device->ScreenWidth()) / static_cast<float>(_device->ScreenHeight());
    return aspect < NarrowScreenAspectThreshold;
}

void RaceCameraSettings::Start()
{
    _started = true;
    // The shape rule comes first, so the camera has a field of view even when there is no service
    // or its preset cannot be read.
    if (Engine::VirtualCamera* camera = _camera.Get())
        camera->lens.fieldOfView = IsNarrowScreen() ? NarrowScreenFOV : RegularFOV;
    if (_settingsService)
        UpdateSettings();
}

void RaceCameraSettings::UpdateSettings()
{
    Engine::VirtualCamera* camera = _camera.Get();
    if (!camera || !_settingsService)
        return;
    Data::CameraSettings preset;
    try {
        preset = _settingsService->Settings().CurrentCameraPreset();
    } catch (const std::exception& error) {
        // Settings are loaded at start-up; a camera that runs before keeps its own.
        Engine::Log::Warning("Camera", std::string("No camera preset to apply yet: ") + error.what());
        return;
    }
    // The offset is added before the range check: a preset Fov of 8.5 is accepted on a narrow
    // screen but becomes 0.5 on a regular one and is refused.
    const float fov = IsNarrowScreen() ? preset.Fov : preset.Fov + RegularFOVOffset;
    bool usable = true;
    if (UsableFov(fov))
        camera->lens.fieldOfView = fov;
    else
        usable = false;
    // Height and distance are written as one offset, so one bad value keeps both old ones.
    if (std::isfinite(preset.Height) && std::isfinite(preset.Distance))
        camera->follow.offset = {0.0f, preset.Height, -preset.Distance};
    else
        usable = false;
    if (std::isfinite(preset.Angle) && preset.Angle >= 0.0f && preset.Angle <= 1.0f)
        camera->lookAt.screenY = preset.Angle;
    else
        usable = false;
    if (!usable)
        Engine::Log::Warning("Camera", "The camera preset holds unusable values (" + preset.ToString()
                + "); those parts of the chase camera stay as they were");
}

} // namespace CodeBase::Race
