#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/assets/AssetsFwd.h"

namespace CodeBase::StaticData {

// The JSON form of the authored records: one object per record, its fields
// by name as the record declares them. Every field is optional (a missing one
// keeps the record's default); enums are written by name ("Corsair69") or by
// number (14); colours as [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"; templates,
// materials, textures, sprites and clips as resource paths.
//
// Read(path, text, record, problems) fills `record` from the text of the
// record at resource path `path`. A field that cannot be read keeps its
// default and appends one line to `problems`, naming the record and the field:
//   "StaticData/Shop/ShopStaticData.Rims[3].Category: 'Shiny' is not a known name"
// Unknown fields are reported the same way (a misspelt field would otherwise
// be lost silently). A text that is not a JSON object throws
// Engine::AssetError, and so does a car model without a valid CarModel id,
// since it cannot join the catalogue.
struct StaticDataReaders {
    using Problems = std::vector<std::string>;

    // --- the car catalogue (its own file) -------------------------------------
    static void Read(std::string_view path, std::string_view text, CarModelData& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, ShopStaticData& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, CarColorsData& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, GiftsConfiguration& record, Problems& problems);

    // --- settings and content records ------------------------------------------
    static void Read(std::string_view path, std::string_view text, OnlineConfig& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, CloudServicesConfig& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, SocialSettings& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, PrivacyStaticData& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, RacerNamesData& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, MonetizationSettings& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, UIStaticData& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, CurrencyFxStaticData& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, SoundStaticData& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, LevelLightingData& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, AdStrategyCatalog& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, Trials::TrialsCatalog& record, Problems& problems);
    static void Read(std::string_view path, std::string_view text, Services::Localization::LocalizationSettings& record,
        Problems& problems);
    // Only Prefabs: the location plans in the same file are the track
    // subsystem's to read (see TrackStaticData), so other fields pass.
    static void Read(std::string_view path, std::string_view text, TrackStaticData& record, Problems& problems);

    // Registers a .json loader on the database for each record type above
    // that has none yet; each loader logs its problems as warnings under the
    // tag "Static Data". A subsystem with a richer reader of one of these
    // types registers it first and keeps it.
    static void Register(Engine::AssetDatabase& database);
};

} // namespace CodeBase::StaticData
