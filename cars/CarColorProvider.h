#pragma once

#include <map>
#include <vector>

#include "cars/ICarColorProvider.h"
#include "core/CarColorsData.h"
#include "core/CoreFwd.h"
#include "engine/random/Random.h"

namespace CodeBase::Cars::Core {

// The car colour service over the authored colour record. Initialize() must
// run once before anything else. An empty palette is authoring gone wrong,
// never a crash: every look-up then answers a plain white paint (logged once
// when the palettes are built).
class CarColorProvider final : public ICarColorProvider {
public:
    // Both must outlive the provider; random draws the rivals' colours. The
    // static data may be null for a provider initialised from a record.
    CarColorProvider(const Services::StaticData::IStaticDataService* staticData, Engine::Random& random);

    // Builds both palettes from the static data's colour record.
    void Initialize();
    // The same from a record directly (tests, tools).
    void Initialize(const StaticData::CarColorsData& colors);

    StaticData::CarColor GetDefaultColor(Data::CarColorId colorId) const override;
    StaticData::CarColor GetCustomColor(int index) const override;
    Data::CarColorId GetRandomDefaultColor() override;
    const std::vector<StaticData::CarColor>& DefaultColors() const override { return _defaultList; }
    const std::vector<StaticData::CarColor>& CustomColors() const override { return _customColors; }
    std::pair<Data::CarColorId, int> RimsColorIndexToColorSet(int rimColorIndex) const override;
    int ColorSetToRimsColorIndex(Data::CarColorId colorId, int colorIndex) const override;
    Engine::Color GetRimsColor(int rimColorIndex) const override;

private:
    const Services::StaticData::IStaticDataService* _staticData;
    Engine::Random* _random;
    std::map<Data::CarColorId, StaticData::CarColor> _defaultColors;
    std::vector<StaticData::CarColor> _defaultList;
    std::vector<StaticData::CarColor> _customColors;
};

} // namespace CodeBase::Cars::Core
