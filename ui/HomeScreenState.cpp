/*
 * Drives the home screen: Construct stores the data and subscribes to the play button and language
 * changes, Enter activates the object and fills it, and Exit hides it again. Texts are always
 * written before they are fitted, since fitting measures what the labels hold at that moment.
 */
#include "ui/HomeScreenState.h"

#include "core/ILocalizationService.h"
#include "core/PlayerProgress.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/scene/Transform.h"
#include "ui/CoinsCounter.h"
#include "ui/FittedTexts.h"
#include "ui/LevelProgressMap.h"
#include "ui/PlayerScores.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::UI {

HomeScreenState& HomeScreenState::Construct(Data::PlayerProgress& playerProgress,
    Services::Localization::ILocalizationService& localization, std::function<void()> startRace)
{
    _playerProgress = &playerProgress;
    _localization = &localization;
    _startRace = std::move(startRace);
    // Dropping the old subscription first lets Construct run again without handling one language
    // change twice.
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] { OnLanguageChanged(); });
    _playClicked.Reset();
    if (Engine::Button* play = PlayButton.Get())
        _playClicked = play->OnClick().Subscribe([this] { OnStartButton(); });
    return *this;
}

void HomeScreenState::OnDestroy()
{
    _languageChanged.Reset();
    _playClicked.Reset();
}

bool HomeScreenState::IsShown() const
{
    return GetObject()->ActiveInHierarchy();
}

void HomeScreenState::Enter()
{
    // Must come first: fitting skips inactive labels, so a hidden screen would keep its old sizes.
    GetObject()->SetActive(true);
    ShowProgress();
    if (LevelProgressMap* map = LevelMap.Get())
        map->Show();
    if (PlayerScores* scores = Scores.Get())
        scores->Show();
    if (CoinsCounter* coins = _coins.Get()) {
        // Later siblings are drawn on top, so this keeps the counter above the other screens.
        coins->GetTransform().SetAsLastSibling();
        coins->Show();
    }
    FitTexts();
}

void HomeScreenState::Exit()
{
    if (LevelProgressMap* map = LevelMap.Get())
        map->Hide();
    if (PlayerScores* scores = Scores.Get())
        scores->Hide();
    if (CoinsCounter* coins = _coins.Get())
        coins->Hide();
    GetObject()->SetActive(false);
}

void HomeScreenState::FitTexts()
{
    FittedTexts::Fit(*GetObject());
}

void HomeScreenState::OnStartButton()
{
    if (_startRace)
        _startRace();
}

void HomeScreenState::ShowProgress()
{
    // Entering before Construct is allowed; the labels then keep their present text.
    if (!_playerProgress || !_localization)
        return;
    if (Engine::Text* level = LevelLabel.Get())
        level->SetText(_localization->Translate(LevelKey, _playerProgress->LevelId));
    if (Engine::Text* best = BestLabel.Get())
        best->SetText(_localization->Translate(BestKey, _playerProgress->BestScores));
}

void HomeScreenState::OnLanguageChanged()
{
    // A hidden screen does no work here; the next Enter translates the level and best score anew
    // and fits the labels.
    if (!GetObject()->ActiveInHierarchy())
        return;
    LocalizedLabels::Refresh(*GetObject());
    ShowProgress();
    FitTexts();
}

} // namespace CodeBase::UI
