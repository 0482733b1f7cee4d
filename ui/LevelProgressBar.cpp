/*
 * Draws the way to an unlock level as text and as a filled line. Construct only stores its
 * arguments; drawing happens when the object is next enabled or when UpdateProgress is called.
 */
#include "ui/LevelProgressBar.h"

#include <cmath>

#include <fmt/format.h>

#include "core/LocationProgress.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

void LevelProgressBar::Construct(const Data::LocationProgress& locationProgress, float unlockLevel)
{
    _locationProgress = &locationProgress;
    _unlockLevel = unlockLevel;
}

void LevelProgressBar::OnEnable()
{
    // Both conditions hold only after Construct with a goal of 0 or more, as the goal starts at
    // -1.
    if (_locationProgress && _unlockLevel >= 0.0f)
        UpdateProgress(_locationProgress->Level());
}

void LevelProgressBar::UpdateProgress(int level)
{
    if (Engine::Text* text = _levelsText.Get()) {
        // A whole unlock level is written without decimals ("17/40").
        const std::string goal = std::floor(_unlockLevel) == _unlockLevel
            ? fmt::format("{}", static_cast<long long>(_unlockLevel))
            : fmt::format("{}", _unlockLevel);
        text->SetText(fmt::format("{}/{}", level, goal));
    }
    // The check keeps a goal of 0 out of the division and shows an empty line instead. Level 39 of
    // 40 gives 0.975.
    if (Engine::Image* line = _progressLine.Get())
        line->SetFillAmount(_unlockLevel > 0.0f ? static_cast<float>(level) / _unlockLevel : 0.0f);
}

void LevelProgressBar::Show()
{
    GetObject()->SetActive(true);
}

void LevelProgressBar::Hide()
{
    GetObject()->SetActive(false);
}

} // namespace CodeBase::UI
