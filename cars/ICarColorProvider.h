#pragma once

#include <utility>
#include <vector>

#include "core/CarColor.h"
#include "core/CarColorId.h"
#include "core/IService.h"
#include "engine/math/Color.h"

namespace CodeBase::Cars::Core {

// Turns the colour choices stored with a car into paint. Two palettes: the
// default colours (each with its own id and texture) and the custom palette
// (plain colours served with the id Custom and one shared texture).
//
// Rim colour index (CarData::RimColorIndex): 0 or -k is the default colour
// at position k of DefaultColors (beyond the end: the last one); +k is the
// custom colour k - 1.
class ICarColorProvider : public Infrastructure::Services::IService {
public:
    // The default colour with that id; an id without one gives the first.
    virtual StaticData::CarColor GetDefaultColor(Data::CarColorId colorId) const = 0;
    // The custom colour at index clamped into the palette.
    virtual StaticData::CarColor GetCustomColor(int index) const = 0;
    // The id of a default colour drawn uniformly with the given generator.
    virtual Data::CarColorId GetRandomDefaultColor() = 0;
    virtual const std::vector<StaticData::CarColor>& DefaultColors() const = 0;
    virtual const std::vector<StaticData::CarColor>& CustomColors() const = 0;
    // (id, 0) of the default colour for an index of 0 or less; (Custom, index - 1) above.
    virtual std::pair<Data::CarColorId, int> RimsColorIndexToColorSet(int rimColorIndex) const = 0;
    // colorIndex + 1 for Custom; -colorIndex (the position in DefaultColors) otherwise.
    virtual int ColorSetToRimsColorIndex(Data::CarColorId colorId, int colorIndex) const = 0;
    virtual Engine::Color GetRimsColor(int rimColorIndex) const = 0;
};

} // namespace CodeBase::Cars::Core
