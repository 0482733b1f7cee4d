#include "race/CameraManager.h"

void CameraManager::Construct(CodeBase::Services::Settings::ISettingsService& settingsService)
{
    _settings = &settingsService;
}

void CameraManager::ToStartVcam()
{
    _view = "Start";
}

void CameraManager::ToDeadVCAM(float)
{
    _view = "Dead";
}

void CameraManager::ToFinishLandingVCAM()
{
    _view = "FinishLanding";
}

Engine::Transform* CameraManager::MainCamTransform() const
{
    Engine::Object* camera = _mainCamTransform.Get();
    return camera ? &camera->GetTransform() : nullptr;
}
