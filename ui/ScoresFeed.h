#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cars/CarsFwd.h"
#include "cars/ScoresType.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "ui/UIFwd.h"
#include "ui/ScoresFeedRecord.h"

namespace CodeBase::UI {

// The race's feed of bonus scores: one translated line ("SPIN 360 +100")
// per bonus the player earns, stacked by its container. Made once by the
// gameplay scene's root; the race HUD and the replay screen switch it on
// (Initialize) and off (Disable) as they are entered and left. Lines already
// shown run to their end after Disable. A language change re-translates the
// lines still on screen.
class ScoresFeed {
public:
    // All outlive the feed.
    ScoresFeed(IUIFactory& uiFactory, Race::IScoreProcessor& scoreProcessor,
        Services::Localization::ILocalizationService& localization);
    ~ScoresFeed();

    void Initialize();
    void Disable();
    bool IsInitialized() const { return _initialized; }

    // The text key of a bonus; std::out_of_range for a value that is none.
    static std::string_view KeyOf(Race::ScoresType type);
    std::string MessageOf(Race::ScoresType type, int value) const;

    // Lines that may still be on screen.
    std::size_t ShownCount() const { return _shownRecords.size(); }

private:
    struct Shown {
        Engine::Handle<ScoresFeedRecord> record;
        Race::ScoresType type;
        int value;
    };
    void OnScoresAdded(Race::ScoresType type, int value);
    void OnLanguageChanged();
    void ForgetRemoved();

    IUIFactory& _uiFactory;
    Race::IScoreProcessor& _scores;
    Services::Localization::ILocalizationService& _localization;
    std::unique_ptr<ScoresFeedContainer> _container;
    std::vector<Shown> _shownRecords;
    Engine::Subscription _added;
    Engine::Subscription _languageChanged;
    bool _initialized = false;
};

} // namespace CodeBase::UI
