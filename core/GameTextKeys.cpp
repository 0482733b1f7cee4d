/*
 * Gathers the keys into one static array, so the returned span stays valid for the whole run.
 */
#include "core/GameTextKeys.h"

#include <array>

namespace CodeBase::Services::Localization {

std::span<const std::string_view> GameTextKeys::All()
{
    static constexpr std::array Keys = {
        RaceGo,
        RacePerfect,
        RaceGoodLanding,
        RacePlace1,
        RacePlace2,
        RacePlace3,
        RacePlaceN,
    };
    return Keys;
}

} // namespace CodeBase::Services::Localization
