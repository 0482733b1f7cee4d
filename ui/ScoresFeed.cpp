/*
 * Turns score events into translated lines: each event creates a record through the factory,
 * remembers it by handle with its type and value, and passes it to the container, which decides
 * when it appears. Keeping type and value rather than text is what lets a language change rebuild
 * the lines. Nothing reports a finished line to the feed, so dead handles are pruned whenever a
 * new event or language change arrives.
 */
#include "ui/ScoresFeed.h"

#include <stdexcept>

#include <fmt/format.h>

#include "cars/IScoreProcessor.h"
#include "core/ILocalizationService.h"
#include "ui/GameTextKeys.h"
#include "ui/IUIFactory.h"
#include "ui/ScoresFeedContainer.h"
#include "ui/ScoresFeedRecord.h"

namespace CodeBase::UI {

ScoresFeed::ScoresFeed(IUIFactory& uiFactory, Race::IScoreProcessor& scoreProcessor,
    Services::Localization::ILocalizationService& localization)
    : _uiFactory(uiFactory)
    , _scores(scoreProcessor)
    , _localization(localization)
    , _container(uiFactory.CreateScoresFeedContainer())
{
}

// Defined here because the header only forward-declares the container, and unique_ptr needs the
// full type to delete it.
ScoresFeed::~ScoresFeed() = default;

void ScoresFeed::Initialize()
{
    // Dropping the old subscriptions first makes a repeated call harmless: a second screen may
    // switch on a feed that is already on, and each bonus still gives one line.
    _added.Reset();
    _languageChanged.Reset();
    _added = _scores.Added.Subscribe([this](Race::ScoresType type, int value) { OnScoresAdded(type, value); });
    _languageChanged = _localization.LanguageChanged().Subscribe([this] { OnLanguageChanged(); });
    _initialized = true;
}

void ScoresFeed::Disable()
{
    _added.Reset();
    // Lines still on screen keep their current language from here on.
    _languageChanged.Reset();
    _initialized = false;
}

std::string_view ScoresFeed::KeyOf(Race::ScoresType type)
{
    using Race::ScoresType;
    switch (type) {
    case ScoresType::Elimination: return GameTextKeys::RaceFeedElimination;
    case ScoresType::QuadElimination: return GameTextKeys::RaceFeedQuadElimination;
    case ScoresType::EliminateAllOpponents: return GameTextKeys::RaceFeedDomination;
    case ScoresType::ReverseDrift: return GameTextKeys::RaceFeedReverseDrift;
    case ScoresType::Spin360: return GameTextKeys::RaceFeedSpin360;
    }
    // The switch has no default, so compilers can warn about a new score type without a text; a
    // value outside the enum ends up here.
    throw std::out_of_range("ScoresFeed: no text for score type " + std::to_string(static_cast<int>(type)));
}

std::string ScoresFeed::MessageOf(Race::ScoresType type, int value) const
{
    return fmt::format("{} +{}", _localization.Translate(KeyOf(type)), value);
}

void ScoresFeed::OnScoresAdded(Race::ScoresType type, int value)
{
    ScoresFeedRecord* record = _uiFactory.CreateScoresFeedRecord(MessageOf(type, value));
    // Pruning on each new line keeps the list from growing through a long race.
    ForgetRemoved();
    if (!record)
        return;
    _shownRecords.push_back({Engine::MakeHandle(record), type, value});
    if (_container)
        _container->Add(*record);
}

void ScoresFeed::OnLanguageChanged()
{
    ForgetRemoved();
    // This also reaches lines still waiting in the container, as they are remembered from their
    // creation.
    for (const Shown& shown : _shownRecords)
        if (ScoresFeedRecord* record = shown.record.Get())
            record->UpdateMessage(MessageOf(shown.type, shown.value));
}

void ScoresFeed::ForgetRemoved()
{
    std::erase_if(_shownRecords, [](const Shown& shown) { return !shown.record.Get(); });
}

} // namespace CodeBase::UI
