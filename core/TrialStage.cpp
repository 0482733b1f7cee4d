/*
 * Filters a stage's part list and names its two style enums.
 */
#include "core/TrialStage.h"

#include <algorithm>
#include <iterator>

namespace CodeBase::Trials {

std::vector<std::string> TrialStage::Parts() const
{
    std::vector<std::string> parts;
    // {"a", "", "b"} gives {"a", "b"}: _parts itself is unchanged, so an index into the result may
    // not match one into _parts.
    std::copy_if(
        _parts.begin(), _parts.end(), std::back_inserter(parts), [](const std::string& p) { return !p.empty(); });
    return parts;
}

std::string_view ToString(TrialTaskHudStyle style)
{
    switch (style) {
    case TrialTaskHudStyle::None:
        return "None";
    case TrialTaskHudStyle::Cards:
        return "Cards";
    case TrialTaskHudStyle::Panel:
        return "Panel";
    case TrialTaskHudStyle::PanelOnComplete:
        return "PanelOnComplete";
    }
    return "";
}

std::string_view ToString(TrialStartStyle style)
{
    // Anything but Staggered reads as Together, even a number without a name.
    return style == TrialStartStyle::Staggered ? "Staggered" : "Together";
}

} // namespace CodeBase::Trials
