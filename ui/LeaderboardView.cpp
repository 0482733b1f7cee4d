/*
 * Shows the leaderboard screen whenever the platform reports its view as open. Update polls that
 * state and acts on a change, filling the rows once per opening, so scores do not refresh while
 * the screen stays up. The close button just asks the platform to close, and a later Update hides
 * the screen.
 */
#include "ui/LeaderboardView.h"

#include <array>
#include <string>

#include "core/ILocalizationService.h"
#include "sdk/gameservices/GameServicesPlatform.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::UI {

void LeaderboardView::Construct(Sdk::GameServices::GameServicesPlatform& platform,
    const StaticData::LeaderboardKeys& keys, Services::Localization::ILocalizationService& localization)
{
    _platform = &platform;
    _keys = keys;
    _localization = &localization;
    LocalizedLabels::Bind(*GetObject(), localization);
    if (SimpleButton* close = _closeButton.Get())
        close->SetClickCallback([this] {
            if (_platform)
                _platform->CloseView();
        });
    if (Engine::Object* screen = _screen.Get())
        screen->SetActive(false);
}

void LeaderboardView::Update()
{
    const bool open = _platform && _platform->IsViewShowing();
    if (open == _shown)
        return;
    _shown = open;
    if (Engine::Object* screen = _screen.Get()) {
        screen->SetActive(open);
        if (open) {
            Fill();
            // Fitting follows Fill because it depends on the row texts.
            FittedTexts::Fit(*screen);
        }
    }
}

void LeaderboardView::Fill()
{
    // The order here must match the order of _scoreLabels, since rows are paired by index.
    const std::array<const std::string*, 6> ids
        = {&_keys.Scores, &_keys.Victories, &_keys.Eliminations, &_keys.Tricks, &_keys.Waterfalls, &_keys.RichList};
    for (std::size_t row = 0; row < ids.size() && row < _scoreLabels.size(); ++row) {
        Engine::Text* label = _scoreLabels[row];
        if (!label)
            continue;
        const auto best = _platform->BestScore(*ids[row]);
        // A best score of 0 is still shown as "0"; the translated text is for a board without one.
        label->SetText(best ? std::to_string(*best) : _localization->Translate("leaderboard.none"));
    }
}

} // namespace CodeBase::UI
