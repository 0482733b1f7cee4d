/*
 * Swaps the start and stop buttons as a playback begins and ends, and keeps their labels
 * translated and fitted. SetDependencies has to run first, since it binds the labels and hands
 * both buttons the replay.
 */
#include "ui/ReplayControl.h"

#include "core/ILocalizationService.h"
#include "engine/scene/Object.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::UI {

void ReplayControl::SetDependencies(
    Race::IRaceReplay& raceReplay, Services::Localization::ILocalizationService& localization)
{
    _localization = &localization;
    LocalizedLabels::Bind(*GetObject(), localization);
    // The callback holds a bare `this`, so the subscription is kept in a member that OnDestroy
    // resets.
    _languageChanged = localization.LanguageChanged().Subscribe([this] { RefreshTexts(); });
    if (StartReplayButton* start = _startReplayButton.Get())
        start->SetReplay(raceReplay);
    if (StopReplayButton* stop = _stopReplayButton.Get())
        stop->SetReplay(raceReplay);
    RefreshTexts();
}

void ReplayControl::RefreshTexts()
{
    LocalizedLabels::Refresh(*GetObject());
    // Fitting comes after the refresh because a new language changes the length of the texts.
    FittedTexts::Fit(*GetObject());
}

void ReplayControl::SwitchToStopReplay()
{
    if (StopReplayButton* stop = _stopReplayButton.Get())
        stop->Show();
    if (StartReplayButton* start = _startReplayButton.Get())
        start->Hide();
}

void ReplayControl::SwitchToStartReplay()
{
    if (StartReplayButton* start = _startReplayButton.Get())
        start->Show(StartButtonDelay);
    if (StopReplayButton* stop = _stopReplayButton.Get())
        stop->Hide();
}

} // namespace CodeBase::UI
