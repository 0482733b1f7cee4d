#pragma once

#include <string>

namespace CodeBase::StaticData {

// Authored at "StaticData/UI/UIStaticData"; templates by resource path.
struct UIStaticData {
    float NotificationDisplayDuration = 1.0f; // seconds a toast stays
    std::string CanvasRootPrefab;
    std::string UINotificationPrefab;
    std::string ScoresRecordPrefab;
    std::string _replayControlPrefab; // authored under this name
    std::string LocationSwitchScreen;
    std::string CameraSettingsScreen;
    std::string OnlineLobbyScreen;
};

} // namespace CodeBase::StaticData
