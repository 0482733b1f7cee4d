#pragma once

#include <string_view>

#include "core/CoreFwd.h"
#include "engine/scene/Handle.h"
#include "race/RaceFwd.h"
#include "ui/IUIFactory.h"
#include "engine/scene/Object.h"

namespace CodeBase::UI {

// The UI factory over the game's templates (the paths of UIStaticData).
class UIFactory final : public IUIFactory {
public:
    // All outlive the factory.
    UIFactory(const Services::StaticData::IStaticDataService& staticData, Infrastructure::ICoroutineRunner& runner,
        Services::Settings::ISettingsService& settingsService,
        Services::Localization::ILocalizationService& localization,
        Infrastructure::AssetManagement::IAssetProvider& assets);

    void Initialize(Engine::Object& uiRoot) override;
    IUINotification* CreateIconNotification(const NotificationContent& content) override;
    ScoresFeedRecord* CreateScoresFeedRecord(const std::string& message) override;
    std::unique_ptr<ScoresFeedContainer> CreateScoresFeedContainer() override;
    LocationSwitchScreen* CreateLocationSwitchScreen() override;
    CameraSettingsScreen* CreateCameraSettingsScreen() override;

    Engine::Object* NotificationRoot() const { return _notificationRoot.Get(); }

    static constexpr const char* ReplayControlPath = "UI/ReplayControl";
    // The replay control under the UI root, handed the replay and the
    // texts. Throws std::logic_error before Initialize; returns null (logged)
    // when the template cannot be made.
    Engine::Object* CreateReplayControl(Race::IRaceReplay& raceReplay);

private:
    Engine::Object& RequireNotificationRoot() const;
    // The template's root component T; null (logged) when the template
    // cannot be built or has none.
    template <typename T> T* Build(std::string_view path, Engine::Object& parent);

    const Services::StaticData::IStaticDataService& _staticData;
    Infrastructure::ICoroutineRunner& _runner;
    Services::Settings::ISettingsService& _settingsService;
    Services::Localization::ILocalizationService& _localization;
    Infrastructure::AssetManagement::IAssetProvider& _assets;
    Engine::Handle<Engine::Object> _uiRoot;
    Engine::Handle<Engine::Object> _notificationRoot;
};

} // namespace CodeBase::UI
