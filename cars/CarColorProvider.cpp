/*
 * Turns an authored colour record into palettes and answers paint look-ups from them. Initialize
 * fills an ordered list, a map by id and a custom list; the look-ups read only these, and until it
 * has run they see empty palettes and give white. A rim paint travels as one signed number:
 * positive selects a custom paint, zero or negative a position in the default list.
 */
#include "cars/CarColorProvider.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/IStaticDataService.h"
#include "engine/base/Log.h"

namespace CodeBase::Cars::Core {

using Data::CarColorId;
using StaticData::CarColor;

namespace {
constexpr std::string_view LogTag = "Car Colors";

CarColor Fallback()
{
    return CarColor{CarColorId::White, Engine::Color::White(), {}};
}
} // namespace

CarColorProvider::CarColorProvider(const Services::StaticData::IStaticDataService* staticData, Engine::Random& random)
    : _staticData(staticData)
    , _random(&random)
{
}

void CarColorProvider::Initialize()
{
    if (!_staticData) {
        Engine::Log::Error(LogTag, "no static data to read the car colours from");
        // Building from an empty record still clears both palettes, so nothing from an earlier
        // call stays behind.
        Initialize(StaticData::CarColorsData{});
        return;
    }
    Initialize(_staticData->CarColors());
}

void CarColorProvider::Initialize(const StaticData::CarColorsData& colors)
{
    _defaultList = colors.DefaultCarColors;
    _defaultColors.clear();
    for (const CarColor& color : _defaultList) {
        // emplace leaves an existing entry alone, so the look-up by id gives the first of two
        // duplicates. The list keeps both, so positions and random draws still count the second.
        if (!_defaultColors.emplace(color.ColorId, color).second)
            Engine::Log::Warning(LogTag,
                "two default colours share the id " + std::string(ToString(color.ColorId)) + "; the first one is used");
    }
    _customColors.clear();
    for (const Engine::Color& value : colors.CustomColors)
        _customColors.push_back(CarColor{CarColorId::Custom, value, colors.ColorTexture});
    if (_defaultList.empty())
        Engine::Log::Error(LogTag, "no default car colours authored; cars are painted white");
    if (_customColors.empty())
        Engine::Log::Warning(LogTag, "no custom car colours authored; custom paints are white");
}

CarColor CarColorProvider::GetDefaultColor(CarColorId colorId) const
{
    if (const auto found = _defaultColors.find(colorId); found != _defaultColors.end())
        return found->second;
    return _defaultList.empty() ? Fallback() : _defaultList.front();
}

CarColor CarColorProvider::GetCustomColor(int index) const
{
    // This check must come before the clamp: with an empty list the upper bound would be -1, below
    // the lower bound, which std::clamp does not allow.
    if (_customColors.empty())
        return CarColor{CarColorId::Custom, Engine::Color::White(), {}};
    // With four paints, index -3 gives entry 0 and index 99 gives entry 3.
    return _customColors[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_customColors.size()) - 1))];
}

CarColorId CarColorProvider::GetRandomDefaultColor()
{
    if (_defaultList.empty())
        return Fallback().ColorId;
    // The size itself is passed as the upper bound, so this relies on Range leaving that bound
    // out.
    return _defaultList[static_cast<std::size_t>(_random->Range(0, static_cast<int>(_defaultList.size())))].ColorId;
}

std::pair<CarColorId, int> CarColorProvider::RimsColorIndexToColorSet(int rimColorIndex) const
{
    // Custom paints are shifted up by one because 0 already means the first default colour: 3
    // becomes custom index 2.
    if (rimColorIndex > 0)
        return {CarColorId::Custom, rimColorIndex - 1};
    if (_defaultList.empty())
        return {Fallback().ColorId, 0};
    // -INT_MIN does not exist; the far end of the list is what it means anyway.
    const long long k = -static_cast<long long>(rimColorIndex);
    const auto last = static_cast<long long>(_defaultList.size()) - 1;
    // With thirteen defaults, -4 gives the fifth entry and -20 stops at position 12, the last.
    return {_defaultList[static_cast<std::size_t>(std::min(k, last))].ColorId, 0};
}

// Only whether the paint is custom is encoded, not the id itself, so for a default colour the
// caller must pass its list position: position 4 becomes -4, custom index 0 becomes 1.
int CarColorProvider::ColorSetToRimsColorIndex(CarColorId colorId, int colorIndex) const
{
    // Saturate instead of overflowing on a record that came from elsewhere.
    if (colorId == CarColorId::Custom)
        return colorIndex == std::numeric_limits<int>::max() ? colorIndex : colorIndex + 1;
    return colorIndex == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -colorIndex;
}

Engine::Color CarColorProvider::GetRimsColor(int rimColorIndex) const
{
    const auto [id, index] = RimsColorIndexToColorSet(rimColorIndex);
    return (id == CarColorId::Custom ? GetCustomColor(index) : GetDefaultColor(id)).ColorValue;
}

} // namespace CodeBase::Cars::Core
