#pragma once

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// The race HUD's feed of bonus scores. Built by the gameplay scene root and
// initialised by the race HUD; the feed's records come with the HUD.
class ScoresFeed {
public:
    ScoresFeed(IUIFactory& uiFactory, Race::IScoreProcessor& scoreProcessor,
        Services::Localization::ILocalizationService& localization);

    void Initialize() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

private:
    IUIFactory& _uiFactory;
    Race::IScoreProcessor& _scoreProcessor;
    Services::Localization::ILocalizationService& _localization;
    bool _initialized = false;
};

} // namespace CodeBase::UI
