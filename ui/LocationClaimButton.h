#pragma once

#include "engine/base/Event.h"
#include "engine/tween/Tween.h"
#include "platform/PlatformFwd.h"
#include "track/TrackFwd.h"
#include "ui/UiButton.h"

namespace CodeBase::UI {

// The unlock screen's video button: a completed rewarded video
// ("Unlock_Location") opens the port. It is interactable exactly while a
// video is ready; after a click it stays locked until the next availability
// change, so one video is never asked for twice.
class LocationClaimButton final : public UiButton {
public:
    static constexpr const char* RVPlacement = "Unlock_Location";
    static constexpr float HideDuration = 0.25f;

    // Both outlive the button.
    void Construct(Platform::IAdService& adService, Logic::Track::IGameLocationService& gameLocationService);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Show();
    void HideImmediately();
    // Shrinks away, then hides.
    void HideSmooth();
    void OnHideAnimationComplete() { HideImmediately(); }
    void OnButtonClick() override;

    bool IsInteractable() const;

private:
    void SetInteractable(bool interactable);

    Platform::IAdService* _adService = nullptr;
    Logic::Track::IGameLocationService* _gameLocation = nullptr;
    Engine::Subscription _availability;
    Engine::Tween _hideTween;
};

} // namespace CodeBase::UI
