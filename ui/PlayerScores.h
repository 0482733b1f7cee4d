#pragma once

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIFwd.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

// The score block: the last race's score, and on the home screen the best
// score under it ("menu.best", re-translated when the language changes).
// The race HUD shows the current label only and writes the running score
// into CurrentScoresLabel itself.
class PlayerScores : public Engine::Component {
public:
    static constexpr const char* BestKey = "menu.best";

    Engine::Handle<Engine::Text> _currentScoresLabel;
    Engine::Handle<Engine::Text> _bestScoresLabel;

    // Both outlive the block.
    void Construct(
        Data::PlayerProgress& playerProgress, Services::Localization::ILocalizationService& localization);

    Engine::Text* CurrentScoresLabel() const { return _currentScoresLabel.Get(); }

    void Show();
    void ShowCurrentOnly();
    void Hide();

    void OnDestroy() override { _languageChanged.Reset(); }

private:
    void ShowBest();

    Data::PlayerProgress* _playerProgress = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::UI
