#include "game/PlayerCarFeedback.h"

#include "cars/CarController.h"
#include "cars/ICarCameraDirector.h"
#include "cars/IRaceScore.h"
#include "cars/PlayerCarPresenter.h"
#include "core/AllServices.h"
#include "core/ILocalizationService.h"
#include "core/WorldServices.h"
#include "game/Managers.h"
#include "ui/InGameUI.h"
#include "ui/MessageManager.h"

namespace CodeBase::Infrastructure {

namespace {

// Each call goes to the manager published at that moment, so a scene that
// is reloaded mid-run is followed.
struct ManagersFeedback final : Cars::Core::IRaceScore, Cars::Core::ICarCameraDirector {
    void OnDriftScore(float driftScoreScale, float speedBoostScoreScale) override
    {
        if (ScoreManager* score = Managers::Score())
            score->OnDriftScore(driftScoreScale, speedBoostScoreScale);
    }
    int OnSpeedBoostPerfect() override
    {
        ScoreManager* score = Managers::Score();
        return score ? score->OnSpeedBoostPerfect() : 1;
    }
    void BlendToFallCamera(float seconds) override
    {
        if (CameraManager* camera = Managers::Cam())
            camera->ToDeadVCAM(seconds);
    }
    void BlendToFinishLandingCamera() override
    {
        if (CameraManager* camera = Managers::Cam())
            camera->ToFinishLandingVCAM();
    }
};

} // namespace

std::unique_ptr<Cars::Core::ICarPresenter> PlayerCarFeedback::Presenter(Cars::Core::CarController& car)
{
    auto feedback = std::make_shared<ManagersFeedback>();
    Cars::Core::PlayerCarServices services;
    services.Score = feedback.get();
    services.Camera = feedback.get();
    services.Haptic = Managers::Haptic();
    services.Messages = Managers::Messages();
    // The player's car is steered by the HUD's control and drives its widgets.
    if (UIManager* ui = Managers::UI(); ui && ui->InGameUi()) {
        UI::InGameUI& hud = *ui->InGameUi();
        services.Hud = &hud;
        if (UI::SteeringWheelController* wheel = hud.SteeringWheel.Get())
            wheel->SetInput(&car.Input());
    }
    // The car's own game's services (tests run several games in one process).
    const Services::AllServices* container = Services::WorldServices::Of(car.GetWorld());
    if (container && container->IsRegistered<CodeBase::Services::Localization::ILocalizationService>())
        services.Localization = container->Single<CodeBase::Services::Localization::ILocalizationService>();
    return std::make_unique<Cars::Core::PlayerCarPresenter>(car, services, feedback);
}

} // namespace CodeBase::Infrastructure
