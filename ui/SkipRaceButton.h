#pragma once

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "platform/PlatformFwd.h"
#include "ui/UiButton.h"

namespace CodeBase::UI {

// Skips the race just lost after a rewarded video: the player's level
// advances and the game loop builds the next race. Live while a video is
// ready; greyed out while one plays or none is loaded. One skip per visit.
class SkipRaceButton final : public UiButton {
public:
    static constexpr const char* RVPlacement = "Skip_Level";

    void Construct(Race::IGameProgressService& gameProgress, Platform::IAdService& adService);
    void Show();
    void Hide();

    void OnEnable() override;
    void OnDisable() override { _availability.Reset(); }
    void OnDestroy() override;

protected:
    void OnButtonClick() override;

private:
    void ChangeState(bool available);

    Race::IGameProgressService* _gameProgress = nullptr;
    Platform::IAdService* _adService = nullptr;
    bool _skipped = false;
    Engine::Subscription _availability;
};

} // namespace CodeBase::UI
