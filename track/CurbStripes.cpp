/*
 * Picks one colour for each stripe of a curb. The rings are first reduced to a turn flag per
 * stripe, then the colours are chosen in order, each depending on the one before it, so stripes
 * can't be coloured independently or out of order.
 */
#include "track/CurbStripes.h"

namespace CodeBase::Logic::Track {

using Engine::Color;

CurbStripes::CurbStripes(const Color& straight, const Color& straightAlt, const Color& turn, const Color& turnAlt)
    : _straight(straight)
    , _straightAlt(straightAlt)
    , _turn(turn)
    , _turnAlt(turnAlt)
{
}

bool CurbStripes::Same(const Color& a, const Color& b)
{
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < SameColor;
}

bool CurbStripes::IsShared(const Color& color, bool isTurn) const
{
    // Negating the flag selects the other kind's pair, so the answer is about the kind not being
    // asked for.
    return Same(color, MainOf(!isTurn)) || Same(color, AltOf(!isTurn));
}

Color CurbStripes::ColorAfter(const std::optional<Color>& last, bool isTurn) const
{
    const Color& main = MainOf(isTurn);
    const Color& alt = AltOf(isTurn);
    if (!last)
        return main;
    if (Same(*last, main))
        return alt;
    if (Same(*last, alt))
        return main;
    // Coming from the other kind: the colour both kinds share continues best.
    if (IsShared(alt, isTurn))
        return alt;
    return main;
}

std::vector<bool> CurbStripes::TurnStripes(const std::vector<CurbRing>& rings, const CurbTurns& turns)
{
    std::vector<float> starts;
    for (const CurbRing& ring : rings) {
        // A ring adds at most one start, so stripe numbers must begin at 0 and rise by one at a
        // time for the index to match the stripe.
        if (ring.Stripe() >= static_cast<int>(starts.size()))
            starts.push_back(ring.RoadDistance());
    }
    std::vector<bool> flags;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        // The last stripe has no successor and ends at the last ring. With starts 0 and 2 and a
        // last ring at 3, the middles tested are 1 and 2.5.
        const float end = k + 1 < starts.size() ? starts[k + 1] : rings.back().RoadDistance();
        flags.push_back(turns.IsTurn((starts[k] + end) * 0.5f));
    }
    return flags;
}

std::vector<Color> CurbStripes::ColorsAlong(
    const std::vector<CurbRing>& rings, const CurbTurns& turns, std::optional<Color> previous) const
{
    std::vector<Color> colors;
    std::optional<Color> last = previous;
    for (bool isTurn : TurnStripes(rings, turns)) {
        const Color color = ColorAfter(last, isTurn);
        colors.push_back(color);
        last = color;
    }
    return colors;
}

} // namespace CodeBase::Logic::Track
