/*
 * Builds toasts, feed lines, settings and location screens and the replay control from templates,
 * and hands them the services or content they work with. Initialize has to run first: it stores
 * the UI root and makes the notification root under it, and these two handles supply the parents
 * for what is built later. Screens hang under the UI root, toasts and feed lines under the
 * notification root. Most creators go through Build, which turns a template path into a component
 * and a failed load into a logged null, so callers must be ready for null.
 */
#include "ui/UIFactory.h"

#include <stdexcept>
#include <typeinfo>

#include "core/IAssetProvider.h"
#include "core/ICoroutineRunner.h"
#include "core/IStaticDataService.h"
#include "core/UIStaticData.h"
#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "ui/CameraSettingsScreen.h"
#include "ui/LocalizedLabels.h"
#include "ui/LocationSwitchScreen.h"
#include "ui/NotificationAnimator.h"
#include "ui/ScoresFeedContainer.h"
#include "ui/ScoresFeedRecord.h"
#include "ui/UINotification.h"
#include "ui/ReplayControl.h"

namespace CodeBase::UI {

UIFactory::UIFactory(const Services::StaticData::IStaticDataService& staticData,
    Infrastructure::ICoroutineRunner& runner, Services::Settings::ISettingsService& settingsService,
    Services::Localization::ILocalizationService& localization, Infrastructure::AssetManagement::IAssetProvider& assets)
    : _staticData(staticData)
    , _runner(runner)
    , _settingsService(settingsService)
    , _localization(localization)
    , _assets(assets)
{
}

void UIFactory::Initialize(Engine::Object& uiRoot)
{
    // The screen manager wired again over the same scene keeps its root.
    if (_uiRoot.Get() == &uiRoot && _notificationRoot.Get())
        return;
    _uiRoot = Engine::MakeHandle(&uiRoot);
    // Cleared before the load, so a failed load cannot leave the root of an earlier scene in use.
    // The early return above needs both handles, so calling again with the same UI root then
    // retries the load.
    _notificationRoot = {};
    const std::string& rootPath = _staticData.UIData().CanvasRootPrefab;
    try {
        _notificationRoot = Engine::MakeHandle(_assets.Instantiate(rootPath, &uiRoot));
    } catch (const Engine::AssetError& error) {
        Engine::Log::Error("UI", std::string("No notification root: ") + error.what());
    }
}

// Also throws when Initialize did run but could not load its template: that failure is only logged
// there and surfaces here, at the first toast or feed line.
Engine::Object& UIFactory::RequireNotificationRoot() const
{
    Engine::Object* root = _notificationRoot.Get();
    if (!root)
        throw std::logic_error("UI Factory should be initialized before create notification");
    return *root;
}

template <typename T> T* UIFactory::Build(std::string_view path, Engine::Object& parent)
{
    Engine::Object* object = nullptr;
    try {
        object = _assets.Instantiate(path, &parent);
    } catch (const Engine::AssetError& error) {
        Engine::Log::Error("UI", error.what());
        return nullptr;
    }
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) {
        Engine::Log::Error("UI", "The template " + std::string(path) + " lacks its " + typeid(T).name());
        // The object already hangs under the parent, so without this a template lacking its
        // component would stay in the scene while the caller gets null.
        if (object)
            object->GetWorld().Destroy(object);
    }
    return component;
}

IUINotification* UIFactory::CreateIconNotification(const NotificationContent& content)
{
    Engine::Object& root = RequireNotificationRoot();
    const auto& data = _staticData.UIData();
    auto* toast = Build<UINotification>(data.UINotificationPrefab, root);
    if (!toast)
        return nullptr;
    // Stays null when the content names no icon or the load fails; the toast is still shown with
    // its text.
    Engine::SpritePtr icon;
    if (!content.Icon.empty()) {
        try {
            icon = _assets.Load<Engine::Sprite>(content.Icon);
        } catch (const Engine::AssetError& error) {
            Engine::Log::Warning("UI", std::string("Toast icon not loaded: ") + error.what());
        }
    }
    LocalizedLabels::Bind(*toast->GetObject(), _localization);
    toast->Construct(content.Description, std::move(icon));
    if (NotificationAnimator* animator = toast->_displayAnimator.Get())
        animator->Construct(data.NotificationDisplayDuration);
    return toast;
}

ScoresFeedRecord* UIFactory::CreateScoresFeedRecord(const std::string& message)
{
    Engine::Object& root = RequireNotificationRoot();
    auto* record = Build<ScoresFeedRecord>(_staticData.UIData().ScoresRecordPrefab, root);
    if (record)
        record->Initialize(message);
    return record;
}

std::unique_ptr<ScoresFeedContainer> UIFactory::CreateScoresFeedContainer()
{
    // No template is involved: this is a plain object that the caller owns, while the other
    // creators return pointers into the scene.
    return std::make_unique<ScoresFeedContainer>(_runner);
}

LocationSwitchScreen* UIFactory::CreateLocationSwitchScreen()
{
    Engine::Object* root = _uiRoot.Get();
    // Before Initialize this gives a silent null, where CreateReplayControl throws.
    if (!root)
        return nullptr;
    auto* screen = Build<LocationSwitchScreen>(_staticData.UIData().LocationSwitchScreen, *root);
    if (screen)
        screen->Initialize();
    return screen;
}

CameraSettingsScreen* UIFactory::CreateCameraSettingsScreen()
{
    Engine::Object* root = _uiRoot.Get();
    if (!root)
        return nullptr;
    auto* screen = Build<CameraSettingsScreen>(_staticData.UIData().CameraSettingsScreen, *root);
    if (!screen)
        return nullptr;
    LocalizedLabels::Bind(*screen->GetObject(), _localization);
    screen->Construct(_settingsService);
    screen->Initialize();
    return screen;
}

Engine::Object* UIFactory::CreateReplayControl(Race::IRaceReplay& raceReplay)
{
    Engine::Object* root = _uiRoot.Get();
    if (!root)
        throw std::logic_error("UI Factory should be initialized before create the button");
    Engine::Object* object = nullptr;
    try {
        object = _assets.Instantiate(ReplayControlPath, root);
    } catch (const Engine::AssetError& error) {
        Engine::Log::Error("UI", error.what());
        return nullptr;
    }
    ReplayControl* control = object ? object->GetComponent<ReplayControl>() : nullptr;
    if (!control) {
        // Unlike Build, this keeps the object and returns it without the replay and the texts, so
        // a non-null result does not promise a ReplayControl.
        Engine::Log::Error("UI", std::string("The template ") + ReplayControlPath + " makes no replay control");
        return object;
    }
    control->SetDependencies(raceReplay, _localization);
    return object;
}

} // namespace CodeBase::UI
