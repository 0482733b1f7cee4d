#include "ui/UIFactory.h"

#include <stdexcept>

#include "core/IAssetProvider.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "ui/ReplayControl.h"

namespace CodeBase::UI {

UIFactory::UIFactory(const Services::StaticData::IStaticDataService& staticData,
    Infrastructure::ICoroutineRunner& runner, Services::Settings::ISettingsService& settingsService,
    Services::Localization::ILocalizationService& localization)
    : _staticData(staticData)
    , _runner(runner)
    , _settingsService(settingsService)
    , _localization(localization)
{
}

void UIFactory::Initialize(Engine::Object& uiRoot, Infrastructure::AssetManagement::IAssetProvider& assets)
{
    _uiRoot = &uiRoot;
    _assets = &assets;
}

Engine::Object* UIFactory::CreateReplayControl(Race::IRaceReplay& raceReplay)
{
    if (!_uiRoot || !_assets)
        throw std::logic_error("UI Factory should be initialized before create the button");
    Engine::Object* object = _assets->Instantiate(ReplayControlPath, _uiRoot);
    ReplayControl* control = object ? object->GetComponent<ReplayControl>() : nullptr;
    if (!control) {
        Engine::Log::Error("UI", std::string("The template ") + ReplayControlPath + " makes no replay control");
        return object;
    }
    control->SetDependencies(raceReplay, _localization);
    return object;
}

} // namespace CodeBase::UI
