/*
 * Runs the gift screen after a race: it fades in, adds the race's progress, lets the bar climb and
 * then makes an offer. Construct wires the buttons and the bar once and leaves the screen hidden;
 * Enter resets it for each showing. From there control passes through callbacks: the end of the
 * fade feeds the meter, the meter's change moves the bar, and the settled bar calls
 * OnProgressUpdateComplete, which offers the claim or the extra progress. A watched extra video
 * feeds the meter again and repeats that last part.
 */
#include "garage/GiftScreen.h"

#include "core/CarModelData.h"
#include "core/IAssetProvider.h"
#include "core/ILocalizationService.h"
#include "core/IStaticDataService.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "garage/IGiftProgressService.h"
#include "platform/IAdService.h"
#include "ui/FittedTexts.h"
#include "ui/GameTextKeys.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::Garage {

namespace {
constexpr float RaysSpeed = 0.75f; // degrees per rendered frame
}

void GiftScreen::Construct(IGiftProgressService& giftProgress, Platform::IAdService& adService,
    const Services::StaticData::IStaticDataService& staticData,
    Services::Localization::ILocalizationService& localization,
    Infrastructure::AssetManagement::IAssetProvider& assets, std::function<void()> backToGame,
    std::function<void()> claimed)
{
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] { OnLanguageChanged(); });
    _giftProgress = &giftProgress;
    _adService = &adService;
    _staticData = &staticData;
    _localization = &localization;
    _assets = &assets;
    _backToGame = std::move(backToGame);
    _claimed = std::move(claimed);
    // Read once here, while the delay used when nothing is offered is asked for each time.
    _backToMenuButtonDelay = static_cast<float>(adService.NoThanksProgressionDelay());
    if (GiftProgressBar* bar = _progressBar.Get())
        bar->Construct(giftProgress.Progress(), [this] { OnProgressUpdateComplete(); });
    if (BackToMenuButton* back = _backToMenuButton.Get()) {
        Platform::IAdService* ads = &adService;
        back->Construct([this, ads] {
            ads->ShowRaceEndInterstitial([this] {
                if (_backToGame)
                    _backToGame();
            });
        });
    }
    if (RewardedVideoButton* extra = _extraProgressButton.Get()) {
        extra->ConstructVideo(adService, ExtraProgressPlacement, [this] {
            // Cleared before the meter grows, so a later change of availability does not start the
            // back button's countdown during the climb.
            _awaitingExtra = false;
            if (RewardedVideoButton* button = _extraProgressButton.Get())
                button->HideImmediately();
            _giftProgress->AddExtraProgress();
        });
        extra->SetBeforeVideo([this] { OnAddExtraProgress(); });
    }
    _availability.Reset();
    // If availability changes while the extra reward is still awaited, the back button is given
    // its countdown again, so the player is not left without a way out.
    _availability = adService.RVAvailabilityChanged.Subscribe([this](bool) {
        if (!_awaitingExtra || !IsShown())
            return;
        _awaitingExtra = false;
        _backButtonWait = _backToMenuButtonDelay;
    });
    if (RewardedVideoButton* claim = _claimGiftButton.Get())
        claim->ConstructVideo(adService, ClaimPlacement, [this] {
            // The gift is Received by now, no longer locked, but the service still holds its id as
            // the current one.
            _giftProgress->OwnCurrentGift();
            if (_claimed)
                _claimed();
        });
    UpdateRewardText();
    GetObject()->SetActive(false);
}

bool GiftScreen::IsShown() const
{
    return GetObject()->ActiveInHierarchy();
}

void GiftScreen::Enter()
{
    const Data::Gift* current = _giftProgress->GetCurrentGift();
    // Copied, because the service's current gift is the first locked one and would change once
    // this gift is received, while the screen must go on showing the same car.
    _currentGift = current ? std::optional<Data::Gift>(*current) : std::nullopt;
    GetObject()->SetActive(true);
    ShowGift();
    UpdateRewardText();
    // Show: every offer hidden, the bar at the meter as it stands.
    if (BackToMenuButton* back = _backToMenuButton.Get())
        back->Hide();
    if (RewardedVideoButton* claim = _claimGiftButton.Get())
        claim->HideImmediately();
    if (RewardedVideoButton* extra = _extraProgressButton.Get())
        extra->HideImmediately();
    if (Engine::Object* rays = _raysFx.Get())
        rays->SetActive(false);
    if (GiftProgressBar* bar = _progressBar.Get()) {
        // Switching the bar off and on runs its OnEnable, which drops an unfinished climb and
        // draws the stored percentage.
        bar->Hide();
        bar->Show();
    }
    if (Engine::CanvasGroup* group = _group.Get())
        group->SetAlpha(0.0f);
    // Zero starts the fade. For both timers a negative value means not running.
    _fadeClock = 0.0f;
    _backButtonWait = -1.0f;
    _awaitingExtra = false;
    UI::FittedTexts::Fit(*GetObject());
}

void GiftScreen::Exit()
{
    _fadeClock = -1.0f;
    _backButtonWait = -1.0f;
    GetObject()->SetActive(false);
}

void GiftScreen::ShowGift()
{
    if (!_currentGift)
        return;
    // A car without model data leaves the header as it was.
    const StaticData::CarModelData* model = _staticData->ForCarModel(_currentGift->Id);
    if (!model)
        return;
    if (Engine::Text* category = _carCategoryText.Get())
        category->SetText(_localization->Translate(UI::GameTextKeys::GiftRarityOf(model->Category)));
    if (Engine::Image* header = _headerBackground.Get())
        header->SetColor(model->CategoryColor());
    if (Engine::Image* icon = _carIcon.Get())
        if (!model->ModelIcon.empty())
            icon->SetSprite(_assets->Load<Engine::Sprite>(model->ModelIcon));
}

void GiftScreen::UpdateRewardText()
{
    if (Engine::Text* text = _extraProgressText.Get())
        text->SetText(_localization->Translate("gift.get_progress", _giftProgress->ExtraProgressValue()));
}

void GiftScreen::Update()
{
    const float dt = GetTime().deltaTime;
    if (_fadeClock >= 0.0f) {
        _fadeClock += dt;
        // Negative during the delay, which keeps the group invisible; halfway through the fade it
        // is 0.5.
        const float t = (_fadeClock - FadeDelay) / FadeDuration;
        if (Engine::CanvasGroup* group = _group.Get())
            group->SetAlpha(t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : t));
        if (t >= 1.0f) {
            // Stopped before the call, so the race's progress is added once for each Enter.
            _fadeClock = -1.0f;
            OnFadeComplete();
        }
    }
    if (_backButtonWait >= 0.0f) {
        _backButtonWait -= dt;
        // Going below zero both shows the button and stops the countdown.
        if (_backButtonWait < 0.0f)
            if (BackToMenuButton* back = _backToMenuButton.Get())
                back->Show();
    }
    if (Engine::Object* rays = _raysFx.Get()) {
        if (rays->ActiveSelf()) {
            // Counted in frames, not seconds: a full turn takes 480 frames.
            _raysAngle -= RaysSpeed;
            rays->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, _raysAngle});
        }
    }
}

void GiftScreen::OnFadeComplete()
{
    // This announces a change, which the bar answers with its climb; an inactive bar would ignore
    // it and the screen would get no further.
    _giftProgress->AddLevelProgress();
}

float GiftScreen::ExtraProgressHeight() const
{
    RewardedVideoButton* extra = _extraProgressButton.Get();
    auto* rect = extra ? extra->GetComponent<Engine::RectTransform>() : nullptr;
    // The offer button's height, used to place the back button when there is no offer; 0 if the
    // button or its rectangle is missing.
    return rect ? rect->AnchoredPosition().y : 0.0f;
}

void GiftScreen::OnProgressUpdateComplete()
{
    // Any countdown still running belongs to the state before this climb.
    _backButtonWait = -1.0f;
    const bool giftReady = _giftProgress->CanReceiveGift();
    const bool offered = _adService->IsGiftProgressOffered();
    if (giftReady) {
        // This saves the record itself when it moves the gift on, so only the other branch calls
        // Save.
        _giftProgress->ReceiveCurrentGift();
        if (GiftProgressBar* bar = _progressBar.Get())
            bar->Hide();
        if (RewardedVideoButton* claim = _claimGiftButton.Get())
            claim->Show();
        if (Engine::Object* rays = _raysFx.Get())
            rays->SetActive(true);
    } else {
        _giftProgress->Save();
        if (offered)
            if (RewardedVideoButton* extra = _extraProgressButton.Get())
                extra->Show();
    }
    BackToMenuButton* back = _backToMenuButton.Get();
    // With a claim or an extra video on offer, leaving means declining it, and the button takes
    // that look and delay. With neither, it is a plain way onward.
    if (giftReady || offered) {
        if (back)
            back->UseDeclineLook();
        _backButtonWait = _backToMenuButtonDelay;
    } else {
        if (back)
            back->UseContinueLook(ExtraProgressHeight());
        _backButtonWait = _adService->NoRewardProgressionDelay();
    }
    UI::FittedTexts::Fit(*GetObject());
}

void GiftScreen::OnAddExtraProgress()
{
    // Runs before the video starts. The back button stays away until the reward settles the bar
    // again or the availability changes.
    _awaitingExtra = true;
    _backButtonWait = -1.0f;
    if (BackToMenuButton* back = _backToMenuButton.Get())
        back->Hide();
}

void GiftScreen::OnLanguageChanged()
{
    // A hidden screen needs no update here, since Enter writes the gift and reward texts again.
    if (!IsShown())
        return;
    ShowGift();
    UpdateRewardText();
    UI::LocalizedLabels::Refresh(*GetObject());
    // Fitted last, once the texts have their new lengths.
    UI::FittedTexts::Fit(*GetObject());
}

} // namespace CodeBase::Garage
