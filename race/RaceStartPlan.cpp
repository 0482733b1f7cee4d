/*
 * Turns a countdown's settings into release times measured from its start. The constructor repairs
 * the delays and leads, then sums the delays up to the player's tick once; the queries read those
 * stored results.
 */
#include "race/RaceStartPlan.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace CodeBase::Race {

RaceStartPlan::RaceStartPlan(std::array<float, 5> countDelays, std::vector<float> rivalLeads, int playerStartCount)
    : _countDelays(countDelays)
    , _rivalLeads(std::move(rivalLeads))
    , _playerStartCount(playerStartCount)
{
    if (playerStartCount > FirstCount || playerStartCount < LastCount)
        throw std::invalid_argument("RaceStartPlan: player start count " + std::to_string(playerStartCount)
            + " is not a count of the countdown");
    // This runs before the sum below, since one NaN delay would make the player's start NaN as
    // well.
    for (float& delay : _countDelays) {
        // A countdown never waits a negative or undefined time.
        if (!std::isfinite(delay) || delay < 0.0f)
            delay = 0.0f;
    }
    for (float& lead : _rivalLeads) {
        if (!std::isfinite(lead) || lead < 0.0f)
            lead = NoLead;
    }
    // Counts descends, so the break comes after the player's own tick is added: with even 0.8 s
    // delays and count 2, ticks 3 and 2 give 1.6 s.
    for (const int count : Counts) {
        if (count < _playerStartCount)
            break;
        _playerStart += DelayBefore(count);
    }
}

float RaceStartPlan::DelayBefore(int count) const
{
    if (count > FirstCount || count < LastCount)
        throw std::out_of_range("RaceStartPlan::DelayBefore: no count " + std::to_string(count));
    // Count 3 maps to slot 0 and count -1 to slot 4.
    return _countDelays[static_cast<std::size_t>(FirstCount - count)];
}

float RaceStartPlan::LeadOf(int rivalIndex) const
{
    // An unknown index yields no lead instead of throwing, unlike DelayBefore.
    if (rivalIndex < 0 || rivalIndex >= RivalsCount())
        return NoLead;
    return _rivalLeads[static_cast<std::size_t>(rivalIndex)];
}

float RaceStartPlan::RivalStart(int rivalIndex) const
{
    return _playerStart - LeadOf(rivalIndex);
}

bool RaceStartPlan::StartsAhead(int rivalIndex) const
{
    return LeadOf(rivalIndex) > NoLead;
}

} // namespace CodeBase::Race
