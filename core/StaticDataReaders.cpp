/*
 * Connects the record readers to the asset database, so that loading a .json asset as one of the
 * listed types yields a filled record. Register goes through the types and RegisterJson installs a
 * loader for each that has none; the reading itself happens inside the loader.
 */
#include "core/StaticDataReaders.h"

#include <memory>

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
#include "core/TrackStaticData.h"
#include "core/TrialsCatalog.h"
#include "core/UIStaticData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"

namespace CodeBase::StaticData {

namespace {

constexpr std::string_view LogTag = "Static Data";

template <typename TRecord> void RegisterJson(Engine::AssetDatabase& database)
{
    // With this check a second Register on the same database adds nothing.
    if (database.HasLoader<TRecord>())
        return;
    database.RegisterLoader<TRecord>({".json"}, [](const Engine::AssetFile& file) -> std::shared_ptr<TRecord> {
        const auto text = file.ReadText();
        if (!text)
            throw Engine::AssetError(file.path, "", "the file cannot be read");
        // TRecord picks the Read overload at compile time. Record and problem list start fresh for
        // each load, so the warnings belong to this file alone.
        auto record = std::make_shared<TRecord>();
        StaticDataReaders::Problems problems;
        StaticDataReaders::Read(file.path, *text, *record, problems);
        // A bad field costs only a warning and the record is still returned; an AssetError from
        // Read leaves the loader instead, and no record results.
        for (const std::string& problem : problems)
            Engine::Log::Warning(LogTag, problem);
        return record;
    });
}

} // namespace

void StaticDataReaders::Register(Engine::AssetDatabase& database)
{
    RegisterJson<CarModelData>(database);
    RegisterJson<ShopStaticData>(database);
    RegisterJson<CarColorsData>(database);
    RegisterJson<GiftsConfiguration>(database);
    RegisterJson<OnlineConfig>(database);
    RegisterJson<CloudServicesConfig>(database);
    RegisterJson<SocialSettings>(database);
    RegisterJson<PrivacyStaticData>(database);
    RegisterJson<RacerNamesData>(database);
    RegisterJson<MonetizationSettings>(database);
    RegisterJson<UIStaticData>(database);
    RegisterJson<CurrencyFxStaticData>(database);
    RegisterJson<SoundStaticData>(database);
    RegisterJson<LevelLightingData>(database);
    RegisterJson<AdStrategyCatalog>(database);
    RegisterJson<Trials::TrialsCatalog>(database);
    RegisterJson<Services::Localization::LocalizationSettings>(database);
    RegisterJson<TrackStaticData>(database);
}

} // namespace CodeBase::StaticData
