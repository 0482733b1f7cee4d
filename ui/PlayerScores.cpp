/*
 * Writes the stored scores into two labels and switches between showing both and showing the
 * current one alone. Construct supplies the data and listens for language changes; without it Show
 * still activates the block but leaves the texts as they are.
 */
#include "ui/PlayerScores.h"

#include <string>

#include "core/ILocalizationService.h"
#include "core/PlayerProgress.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

void PlayerScores::Construct(
    Data::PlayerProgress& playerProgress, Services::Localization::ILocalizationService& localization)
{
    _playerProgress = &playerProgress;
    _localization = &localization;
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] { ShowBest(); });
}

void PlayerScores::Show()
{
    if (_playerProgress) {
        if (Engine::Text* current = _currentScoresLabel.Get())
            current->SetText(std::to_string(_playerProgress->Scores));
    }
    ShowBest();
    // ShowCurrentOnly may have switched this label off, so it is switched on again here.
    if (Engine::Text* best = _bestScoresLabel.Get())
        best->GetObject()->SetActive(true);
    GetObject()->SetActive(true);
}

void PlayerScores::ShowCurrentOnly()
{
    if (Engine::Text* best = _bestScoresLabel.Get())
        best->GetObject()->SetActive(false);
    if (Engine::Text* current = _currentScoresLabel.Get())
        current->GetObject()->SetActive(true);
    GetObject()->SetActive(true);
}

void PlayerScores::Hide()
{
    GetObject()->SetActive(false);
}

void PlayerScores::ShowBest()
{
    // Also runs on a language change, when the block may be hidden, so it touches only the text
    // and not the visibility.
    if (!_playerProgress || !_localization)
        return;
    if (Engine::Text* best = _bestScoresLabel.Get())
        best->SetText(_localization->Translate(BestKey, _playerProgress->BestScores));
}

} // namespace CodeBase::UI
