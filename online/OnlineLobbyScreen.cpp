/*
 * Switches the lobby between its setup, loading and waiting panels and passes button presses on to
 * the actions and events its owner supplies. Construct must run first, as it stores the actions
 * and subscribes to the buttons; the owner then reports progress through the Show and Update
 * methods. References to panels, buttons and labels are looked up at each use, and one that is
 * null is skipped. The loading message is shared with a routine that animates its dots.
 */
#include "online/OnlineLobbyScreen.h"

#include "core/ILocalizationService.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::Online {

// Can be called again: the old subscriptions are dropped first, so a press is not handled twice.
// Only a pointer to `localization` is kept, so the service must outlive its use here.
void OnlineLobbyScreen::Construct(Actions actions, Services::Localization::ILocalizationService& localization)
{
    _actions = std::move(actions);
    _localization = &localization;
    _find.Reset();
    _back.Reset();
    _startNow.Reset();
    if (OnlineSetupPanel* setup = SetupPanel.Get())
        _find = setup->FindRequested.Subscribe([this] { OnFind(); });
    if (Engine::Button* back = BackButton.Get())
        _back = back->OnClick().Subscribe([this] { OnBack(); });
    if (Engine::Button* startNow = StartNowButton.Get())
        _startNow = startNow->OnClick().Subscribe([this] { StartNowRequested.Invoke(); });
    UI::LocalizedLabels::Bind(*GetObject(), localization);
    UI::FittedTexts::Fit(*GetObject());
    ShowSetup();
}

// The handlers capture `this`, so they must not stay subscribed after the screen is gone.
void OnlineLobbyScreen::OnDestroy()
{
    _find.Reset();
    _back.Reset();
    _startNow.Reset();
}

void OnlineLobbyScreen::ShowSetup()
{
    if (OnlineSetupPanel* setup = SetupPanel.Get()) {
        setup->GetObject()->SetActive(true);
        setup->Refresh();
    }
    if (Engine::Object* loading = LoadingPanel.Get())
        loading->SetActive(false);
    if (Engine::Object* waiting = WaitingPanel.Get())
        waiting->SetActive(false);
}

void OnlineLobbyScreen::OnFind()
{
    if (_searching)
        return;
    // Set before startMatch runs, so a further press, even one raised during that call, is
    // ignored.
    _searching = true;
    // Shown before startMatch, so that a failure reported during that call is not covered by the
    // searching text.
    ShowLoading(_localization ? _localization->Translate(SearchingKey) : std::string("SEARCHING FOR GAME"));
    if (_actions.startMatch)
        _actions.startMatch();
}

// During a search, back leaves the match instead of going home; if no leaveMatch action was given
// it does nothing and does not fall back to home.
void OnlineLobbyScreen::OnBack()
{
    if (_searching) {
        if (_actions.leaveMatch)
            _actions.leaveMatch();
    } else if (_actions.home) {
        _actions.home();
    }
}

const std::string& OnlineLobbyScreen::LoadingText() const
{
    // Gives the returned reference something lasting to point at when there is no label.
    static const std::string none;
    const Engine::Text* label = LoadingLabel.Get();
    return label ? label->GetText() : none;
}

void OnlineLobbyScreen::ShowLoading(const std::string& message)
{
    _loadingMessage = message;
    if (OnlineSetupPanel* setup = SetupPanel.Get())
        setup->GetObject()->SetActive(false);
    if (Engine::Object* waiting = WaitingPanel.Get())
        waiting->SetActive(false);
    if (Engine::Object* loading = LoadingPanel.Get())
        loading->SetActive(true);
    // Without this stop, two routines would write to the same label, each with its own count.
    _routines.Stop(_dots);
    _dots = _routines.Start(Dots(this));
}

// Loops until it is stopped, so `self` must stay valid for as long as it runs. With three dots at
// most, n goes 0, 1, 2, 3, 0; at n = 1 one dot is visible and two are transparent. The message is
// read again each round.
Engine::Routine OnlineLobbyScreen::Dots(OnlineLobbyScreen* self)
{
    for (int n = 0;; n = (n + 1) % (MaxDots + 1)) {
        // The hidden dots keep the label as wide as with three.
        if (Engine::Text* label = self->LoadingLabel.Get())
            label->SetText(self->_loadingMessage + std::string(static_cast<std::size_t>(n), '.') + "<color=#00000000>"
                + std::string(static_cast<std::size_t>(MaxDots - n), '.') + "</color>");
        co_await Engine::WaitForSecondsRealtime(DotsInterval);
    }
}

void OnlineLobbyScreen::HideLoading()
{
    _routines.Stop(_dots);
    if (Engine::Object* loading = LoadingPanel.Get())
        loading->SetActive(false);
}

void OnlineLobbyScreen::ShowStatus(const std::string& text)
{
    // The routine must stop first, or its next round would write dots over the fixed text.
    _routines.Stop(_dots);
    _loadingMessage = text;
    if (Engine::Object* loading = LoadingPanel.Get())
        loading->SetActive(true);
    if (Engine::Text* label = LoadingLabel.Get())
        label->SetText(text);
}

void OnlineLobbyScreen::ShowWaiting()
{
    HideLoading();
    if (OnlineSetupPanel* setup = SetupPanel.Get())
        setup->GetObject()->SetActive(false);
    if (Engine::Object* waiting = WaitingPanel.Get())
        waiting->SetActive(true);
    // Hidden until UpdateWaiting decides whether it may be shown.
    if (Engine::Button* startNow = StartNowButton.Get())
        startNow->GetObject()->SetActive(false);
}

// Without localization the labels fall back to the bare number of seconds and to English text such
// as "WAITING FOR PLAYERS 2/4".
void OnlineLobbyScreen::UpdateWaiting(int racers, int capacity, int secondsLeft, bool canStartNow)
{
    if (Engine::Text* timer = TimerLabel.Get())
        timer->SetText(_localization ? _localization->Translate(StartsInKey, secondsLeft) : std::to_string(secondsLeft));
    if (Engine::Text* waiting = WaitingLabel.Get())
        waiting->SetText(_localization ? _localization->Translate(WaitingKey, racers, capacity)
                                       : "WAITING FOR PLAYERS " + std::to_string(racers) + "/" + std::to_string(capacity));
    // Both must hold: `canStartNow` has no effect while StartNowUnlocked is false.
    if (Engine::Button* startNow = StartNowButton.Get())
        startNow->GetObject()->SetActive(StartNowUnlocked && canStartNow);
}

} // namespace CodeBase::Online

namespace CodeBase::Online {

// The message appears on the loading panel, which ShowStatus opens, so the other two panels are
// hidden. Without localization the key itself is shown.
void OnlineLobbyScreen::ShowFailure(bool serverSilent)
{
    const char* key = serverSilent ? NoServerKey : NoRaceKey;
    ShowStatus(_localization ? _localization->Translate(key) : std::string(key));
    if (OnlineSetupPanel* setup = SetupPanel.Get())
        setup->GetObject()->SetActive(false);
    if (Engine::Object* waiting = WaitingPanel.Get())
        waiting->SetActive(false);
}

} // namespace CodeBase::Online
