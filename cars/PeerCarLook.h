#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "core/RemoteCarData.h"

namespace CodeBase::Cars::Core {

// The car look and driver name another device sends, checked before any of
// it reaches a car. A peer may send anything: every field is range-checked
// against the catalogue and the palettes, and a look that cannot be built
// falls back to a valid one (logged), so a hostile look never throws or
// shows a part the model lacks.
class PeerCarLook {
public:
    static constexpr std::size_t MaxNameLength = 24; // code points
    static constexpr std::string_view FallbackName = "Racer";

    // The raw fields as received, in RemoteCarData order.
    struct Raw {
        std::int32_t ModelId = 0;
        std::int32_t ColorId = 0;
        std::int32_t ColorIndex = 0;
        std::int32_t SpoilerId = 0;
        std::int32_t BodyId = 0;
        std::int32_t RimColorIndex = 0;
    };

    // Both must outlive the checker.
    PeerCarLook(const Services::StaticData::IStaticDataService& staticData, const ICarColorProvider& colors);

    // An unknown model gives the first model with its default look. For a
    // known model: an unknown colour becomes the model's default (Non); a
    // custom index outside the palette, a spoiler the model does not offer, a
    // body kit it does not have, and a rim index outside both palettes each
    // fall back to that field's default.
    Data::RemoteCarData Check(const Raw& raw) const;
    Data::RemoteCarData Check(const Data::RemoteCarData& look) const;

    // At most MaxNameLength code points; malformed UTF-8 is repaired, control
    // characters are dropped, and a name left empty becomes FallbackName.
    static std::string CheckName(std::string_view name);

private:
    const Services::StaticData::IStaticDataService* _staticData;
    const ICarColorProvider* _colors;
};

} // namespace CodeBase::Cars::Core
