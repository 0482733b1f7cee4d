#pragma once

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/IReplayControl.h"
#include "race/RaceFwd.h"
#include "ui/StartReplayButton.h"
#include "ui/StopReplayButton.h"

namespace CodeBase::UI {

// The replay's control over the result screens (template "UI/ReplayControl",
// made by the UI factory when a recorded race waits to be watched): the
// start button, and while the replay plays the stop button instead. Its
// labels follow the language.
class ReplayControl final : public Engine::Component, public Race::IReplayControl {
public:
    static constexpr float StartButtonDelay = 0.6f; // game seconds after a playback ends

    void SetDependencies(Race::IRaceReplay& raceReplay, Services::Localization::ILocalizationService& localization);

    void SwitchToStopReplay() override;
    void SwitchToStartReplay() override;

    StartReplayButton* StartButton() const { return _startReplayButton.Get(); }
    StopReplayButton* StopButton() const { return _stopReplayButton.Get(); }

    // Authored.
    Engine::Handle<StartReplayButton> _startReplayButton;
    Engine::Handle<StopReplayButton> _stopReplayButton;

    void OnDestroy() override { _languageChanged.Reset(); }

private:
    void RefreshTexts();

    Services::Localization::ILocalizationService* _localization = nullptr;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::UI
