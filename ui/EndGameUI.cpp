#include "ui/EndGameUI.h"

#include "core/IGameProgressService.h"
#include "core/ILocalizationService.h"
#include "engine/base/Format.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/scene/Transform.h"
#include "ui/ClaimMultiplierRewardButton.h"
#include "ui/FittedTexts.h"
#include "ui/IFxService.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::UI {

EndGameUI& EndGameUI::Construct(Services::Localization::ILocalizationService& localization,
    Race::IGameProgressService& gameProgress, Platform::IAdService& adService, std::function<void()> next)
{
    _localization = &localization;
    _gameProgress = &gameProgress;
    _next = std::move(next);
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] {
        if (!GetObject()->ActiveInHierarchy())
            return;
        ShowMessage();
        if (ClaimButtonsGroup* claims = _claimButtons.Get())
            claims->RefreshTexts();
        LocalizedLabels::Refresh(*GetObject());
        FitTexts();
    });
    if (LabeledButton* button = NextButton.Get()) {
        button->SetCallback([this] {
            if (_leaving)
                return;
            _leaving = true;
            if (LabeledButton* tapped = NextButton.Get())
                tapped->Deactivate();
            if (_won && !_claimButtons.Get() && _gameProgress)
                _gameProgress->ClaimReward();
            if (_next)
                _next();
        });
    }
    if (ClaimButtonsGroup* claims = _claimButtons.Get()) {
        claims->Construct(adService, gameProgress, localization, [this] {
            if (_leaving)
                return;
            _leaving = true;
            // The video's doubled reward flies into the counter first.
            ClaimButtonsGroup* group = _claimButtons.Get();
            ClaimMultiplierRewardButton* video = group ? group->_claimMultiplierButton.Get() : nullptr;
            if (_fx && _coins.Get() && video && video->PaidReward() > 0) {
                _fx->PlayRewardedCoins(video->PaidReward(), [this] {
                    if (_next)
                        _next();
                });
                return;
            }
            if (_next)
                _next();
        });
    }
    GetObject()->SetActive(false);
    return *this;
}

void EndGameUI::Enter()
{
    _leaving = false;
    GetObject()->SetActive(true);
    if (CoinsCounter* coins = _coins.Get()) {
        coins->GetTransform().SetAsLastSibling();
        coins->Show();
    }
    ClaimButtonsGroup* claims = _claimButtons.Get();
    // Without claim buttons a won race is paid as it leads on.
    const bool claimable = _won && claims;
    if (LabeledButton* button = NextButton.Get()) {
        button->GetObject()->SetActive(!claimable);
        button->Activate();
    }
    if (_won && _gameProgress)
        _gameProgress->AddRaceCompleteBonus();
    if (claimable)
        claims->Show();
    else if (claims)
        claims->Hide();
    if (Engine::CanvasGroup* content = Content.Get()) {
        auto& tweens = Engine::TweenManager::For(GetWorld());
        tweens.Kill(content);
        content->SetAlpha(0.0f);
        tweens
            .To<float>([content] { return content->Alpha(); }, [content](float a) { content->SetAlpha(a); }, 1.0f,
                FadeDuration)
            .SetTarget(content)
            .SetLink(Engine::MakeHandle(content));
    }
    ShowMessage();
    FitTexts();
}

void EndGameUI::Exit()
{
    if (CoinsCounter* coins = _coins.Get())
        coins->Hide();
    GetObject()->SetActive(false);
}

void EndGameUI::FitTexts()
{
    FittedTexts::Fit(*GetObject());
}

void EndGameUI::ShowMessage()
{
    Engine::Text* label = MessageLabel.Get();
    if (!label || !_localization)
        return;
    label->SetText(
        Engine::Format(LevelCompleteFormat, _localization->Translate(RaceKey), _localization->Translate(CompletedKey)));
}

} // namespace CodeBase::UI
