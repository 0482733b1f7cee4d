#include "ui/ScoresFeed.h"

namespace CodeBase::UI {

ScoresFeed::ScoresFeed(IUIFactory& uiFactory, Race::IScoreProcessor& scoreProcessor,
    Services::Localization::ILocalizationService& localization)
    : _uiFactory(uiFactory)
    , _scoreProcessor(scoreProcessor)
    , _localization(localization)
{
}

} // namespace CodeBase::UI
