#pragma once

#include <memory>
#include <string>

#include "core/IService.h"
#include "engine/scene/SceneFwd.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// What a toast shows: an icon (a sprite's resource path, may be empty) and
// its text, already translated.
struct NotificationContent {
    std::string Icon;
    std::string Description;
};

// Makes the screen parts that appear on demand over the screens, from the
// templates of the user-interface static data, under the UI root it was
// given: toasts and score-feed lines under a notification root of their own
// (above every screen), the location switch cover and the camera settings
// window under the UI root.
//
//     factory.Initialize(uiRoot);   // once per gameplay scene, by the screen manager
//     auto* line = factory.CreateScoresFeedRecord("SPIN 360 +100");
//
// Toasts and feed lines before Initialize are a programming error
// (std::logic_error "UI Factory should be initialized before create
// notification"); the other parts return null before it.
class IUIFactory : public Infrastructure::Services::IService {
public:
    // Keeps the root and makes the notification root under it.
    virtual void Initialize(Engine::Object& uiRoot) = 0;
    // A hidden toast with the content, its texts fitted.
    virtual IUINotification* CreateIconNotification(const NotificationContent& content) = 0;
    // A score-feed line with its message, not yet shown.
    virtual ScoresFeedRecord* CreateScoresFeedRecord(const std::string& message) = 0;
    // The queue that stacks the feed's lines.
    virtual std::unique_ptr<ScoresFeedContainer> CreateScoresFeedContainer() = 0;
    // A location switch cover, hidden until shown.
    virtual LocationSwitchScreen* CreateLocationSwitchScreen() = 0;
    // The camera settings window, initialised (hidden) with the settings
    // service; Show() opens it.
    virtual CameraSettingsScreen* CreateCameraSettingsScreen() = 0;
};

} // namespace CodeBase::UI
