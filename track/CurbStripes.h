#pragma once

#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "track/CurbRing.h"
#include "track/CurbTurns.h"

namespace CodeBase::Logic::Track {

// The four curb colours and the rule that alternates them. Straights
// alternate main and alternate straight colours, turns main and alternate
// turn colours; a stripe follows the colour laid before it (possibly on the
// previous channel or part), so with the default colours red and dark grey
// never touch: a turn after a dark stripe starts light, after a light one red.
class CurbStripes {
public:
    // Colours closer than 1e-5 (summed squared component differences) are one colour.
    static constexpr float SameColor = 9.9999994e-11f;

    CurbStripes(const Engine::Color& straight, const Engine::Color& straightAlt, const Engine::Color& turn,
        const Engine::Color& turnAlt);

    // One colour per stripe of a ring list, indexed by stripe number.
    std::vector<Engine::Color> ColorsAlong(
        const std::vector<CurbRing>& rings, const CurbTurns& turns, std::optional<Engine::Color> previous) const;
    // One turn flag per stripe: the stripe's middle in road distance decides.
    static std::vector<bool> TurnStripes(const std::vector<CurbRing>& rings, const CurbTurns& turns);
    Engine::Color ColorAfter(const std::optional<Engine::Color>& last, bool isTurn) const;

    const Engine::Color& MainOf(bool isTurn) const { return isTurn ? _turn : _straight; }
    const Engine::Color& AltOf(bool isTurn) const { return isTurn ? _turnAlt : _straightAlt; }
    // The colour is one of the other kind's two.
    bool IsShared(const Engine::Color& color, bool isTurn) const;
    static bool Same(const Engine::Color& a, const Engine::Color& b);

private:
    Engine::Color _straight;
    Engine::Color _straightAlt;
    Engine::Color _turn;
    Engine::Color _turnAlt;
};

} // namespace CodeBase::Logic::Track
