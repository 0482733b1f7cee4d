#pragma once

#include <string>

#include "core/CoreFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

// The race camera director, reached through Managers::Cam. So far it knows
// the main camera and which view the race is seen through; the virtual
// cameras and their blends come with the race camera.
class CameraManager : public Engine::Component {
public:
    void Construct(CodeBase::Services::Settings::ISettingsService& settingsService);

    void ToStartVcam();
    // The fall camera, blended to over `time` seconds of game time.
    void ToDeadVCAM(float time);
    void ToFinishLandingVCAM();

    // The main camera's transform (its object carries the music presenter
    // among its children); null when the scene has none.
    Engine::Transform* MainCamTransform() const;
    // "Start", "Dead", "FinishLanding", or "" before the first.
    const std::string& CurrentView() const { return _view; }

    // Authored: the main camera's object.
    Engine::Handle<Engine::Object> _mainCamTransform;

private:
    CodeBase::Services::Settings::ISettingsService* _settings = nullptr;
    std::string _view;
};
