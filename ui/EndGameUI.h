#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/PlatformFwd.h"
#include "ui/ClaimButtonsGroup.h"
#include "ui/CoinsCounter.h"
#include "ui/IScreenState.h"
#include "ui/LabeledButton.h"

namespace CodeBase::UI {

// The screen after a finished race: the race's completion message and, for
// a won race, its reward: the race-complete bonus is added as the screen
// opens and the claim buttons pay it (once) and go on. A finished race that
// was not won pays nothing and offers the next-race button instead. Made
// from its template by the game factory and hidden between visits; call
// SetWon before each Enter.
class EndGameUI final : public Engine::Component, public IScreenState {
public:
    static constexpr float FadeDuration = 0.35f;
    static constexpr const char* LevelCompleteFormat = "<size=60>{0}</size>\n<color=#06d323>{1}</color>";
    static constexpr const char* RaceKey = "results.race";
    static constexpr const char* CompletedKey = "results.completed";

    // Authored parts.
    Engine::Handle<Engine::CanvasGroup> Content;
    Engine::Handle<Engine::Text> MessageLabel;
    Engine::Handle<LabeledButton> NextButton;
    Engine::Handle<ClaimButtonsGroup> _claimButtons;

    // `next` runs once per visit: after the claim, or on the first tap of
    // the next-race button.
    EndGameUI& Construct(Services::Localization::ILocalizationService& localization,
        Race::IGameProgressService& gameProgress, Platform::IAdService& adService, std::function<void()> next);

    // The coin balance shown over the screen and the burst that flies the
    // video's doubled reward into it before leading on; both may be null.
    void SetCoinBurst(IFxService* fx, CoinsCounter* coins)
    {
        _fx = fx;
        _coins = Engine::MakeHandle(coins);
    }

    // Whether the race about to be shown was won (true until told otherwise).
    void SetWon(bool won) { _won = won; }
    bool Won() const { return _won; }

    void Enter() override;
    void Exit() override;
    void FitTexts();

    void OnDestroy() override { _languageChanged.Reset(); }

private:
    void ShowMessage();

    Services::Localization::ILocalizationService* _localization = nullptr;
    Race::IGameProgressService* _gameProgress = nullptr;
    bool _won = true;
    std::function<void()> _next;
    bool _leaving = false;
    Engine::Subscription _languageChanged;
    IFxService* _fx = nullptr;
    Engine::Handle<CoinsCounter> _coins;
};

} // namespace CodeBase::UI
