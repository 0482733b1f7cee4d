#pragma once

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "platform/PlatformFwd.h"
#include "ui/UiButton.h"

namespace CodeBase::Garage {

// A button that shows a rewarded video and hands its reward on, once per
// video: a second tap while the video runs, or a second reward callback of
// the same video, grants nothing more. Clickable while a video is available.
class RewardedVideoButton : public UI::UiButton {
public:
    void ConstructVideo(Platform::IAdService& adService, std::string placement, std::function<void()> reward);
    // Shown, clickable exactly when a video is ready.
    void Show();
    void HideImmediately();
    bool IsShown() const;
    bool IsInteractable() const;
    bool WaitingForReward() const { return _waitingForReward; }
    // Runs on a click before the video starts (the gift screen hides its
    // back button).
    void SetBeforeVideo(std::function<void()> beforeVideo) { _beforeVideo = std::move(beforeVideo); }

    void OnEnable() override;
    void OnDisable() override { _availability.Reset(); }
    void OnDestroy() override;

protected:
    void OnButtonClick() override;
    void SetInteractable(bool interactable);

private:
    void OnReward();

    Platform::IAdService* _adService = nullptr;
    std::string _placement;
    std::function<void()> _reward;
    std::function<void()> _beforeVideo;
    bool _waitingForReward = false;
    Engine::Subscription _availability;
};

} // namespace CodeBase::Garage
