// The authored records of StaticData/ (the car catalogue, shop, gifts,
// settings and content records) as their readers take them: any text must
// give a record, problems or an AssetError, nothing else. The first byte picks
// the record type, so one corpus covers them all.
#include "fuzz/FuzzSupport.h"

#include <functional>

#include "core/AdStrategyCatalog.h"
#include "core/CarColorsData.h"
#include "core/CarModelData.h"
#include "core/CloudServicesConfig.h"
#include "core/CurrencyFxStaticData.h"
#include "core/GiftsConfiguration.h"
#include "core/LevelLightingData.h"
#include "core/LocalizationSettings.h"
#include "core/MonetizationSettings.h"
#include "core/OnlineConfig.h"
#include "core/PrivacyStaticData.h"
#include "core/RacerNamesData.h"
#include "core/ShopStaticData.h"
#include "core/SocialSettings.h"
#include "core/SoundStaticData.h"
#include "core/StaticDataReaders.h"
#include "core/TrackStaticData.h"
#include "core/TrialsCatalog.h"
#include "core/UIStaticData.h"
#include "engine/assets/AssetError.h"

namespace {

using namespace CodeBase::Data;
using namespace CodeBase::StaticData;
using CodeBase::Services::Localization::LocalizationSettings;
using CodeBase::Trials::TrialsCatalog;

using Reader = std::function<void(std::string_view, StaticDataReaders::Problems&)>;

template <typename TRecord> Reader ReaderOf()
{
    return [](std::string_view text, StaticDataReaders::Problems& problems) {
        TRecord record;
        StaticDataReaders::Read("StaticData/Fuzz", text, record, problems);
    };
}

const Reader Readers[] = {ReaderOf<CarModelData>(), ReaderOf<ShopStaticData>(), ReaderOf<CarColorsData>(),
    ReaderOf<GiftsConfiguration>(), ReaderOf<OnlineConfig>(), ReaderOf<CloudServicesConfig>(),
    ReaderOf<SocialSettings>(), ReaderOf<PrivacyStaticData>(), ReaderOf<RacerNamesData>(),
    ReaderOf<MonetizationSettings>(), ReaderOf<UIStaticData>(), ReaderOf<CurrencyFxStaticData>(),
    ReaderOf<SoundStaticData>(), ReaderOf<LevelLightingData>(), ReaderOf<AdStrategyCatalog>(),
    ReaderOf<TrialsCatalog>(), ReaderOf<LocalizationSettings>(), ReaderOf<TrackStaticData>()};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Reader& read = Readers[data[0] % std::size(Readers)];
    StaticDataReaders::Problems problems;
    try {
        read(Fuzz::Text(data + 1, size - 1), problems);
    } catch (const Engine::AssetError&) {
        // Not a JSON object, or a car model without an id: refused by design.
    }
    return 0;
}
