#pragma once

#include "core/CoreFwd.h"
#include "engine/scene/SceneFwd.h"
#include "race/RaceFwd.h"
#include "ui/IUIFactory.h"

namespace CodeBase::UI {

class UIFactory final : public IUIFactory {
public:
    static constexpr const char* ReplayControlPath = "UI/ReplayControl";

    UIFactory(const Services::StaticData::IStaticDataService& staticData, Infrastructure::ICoroutineRunner& runner,
        Services::Settings::ISettingsService& settingsService,
        Services::Localization::ILocalizationService& localization);

    // The screens' root and where templates come from; once the screens are
    // set up, before anything is created.
    void Initialize(Engine::Object& uiRoot, Infrastructure::AssetManagement::IAssetProvider& assets);

    // The replay control under the UI root, handed the replay and the
    // texts. Throws std::logic_error before Initialize; returns null (logged)
    // when the template cannot be made.
    Engine::Object* CreateReplayControl(Race::IRaceReplay& raceReplay);

private:
    const Services::StaticData::IStaticDataService& _staticData;
    Infrastructure::ICoroutineRunner& _runner;
    Services::Settings::ISettingsService& _settingsService;
    Services::Localization::ILocalizationService& _localization;
    Engine::Object* _uiRoot = nullptr;
    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
};

} // namespace CodeBase::UI
