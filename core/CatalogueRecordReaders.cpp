// The car catalogue's records: models, shop parts, colours and gifts.

#include "core/CarColorsData.h"
#include "core/CarModelData.h"
#include "core/GiftsConfiguration.h"
#include "core/ShopStaticData.h"
#include "core/StaticDataReaders.h"
#include "engine/assets/detail/JsonRecordReader.h"
#include "engine/assets/AssetError.h"

namespace CodeBase::StaticData {

using Engine::detail::JsonRecordReader;
using namespace CodeBase::Data;

namespace {

// Picks the way a model is obtained from the record's Kind. Only a coin price carries further
// data, read from Value; the other kinds are bare markers. A Kind that matches none is reported
// and leaves obtain as the caller passed it, so the model keeps the method it had.
void ReadObtain(JsonRecordReader& reader, ObtainMethod& obtain)
{
    std::string kind;
    reader.String("Kind", kind);
    if (kind == "CoinsPrice") {
        CoinsPrice price;
        reader.Int("Value", price.Value);
        if (price.Value < 0)
            reader.Problem("Value", "a coin price cannot be negative");
        obtain = price;
    } else if (kind == "GiftUnlock") {
        obtain = GiftUnlock{};
    } else if (kind == "ChallengeUnlock") {
        obtain = ChallengeUnlock{};
    } else if (kind == "OwnedFromStart") {
        obtain = OwnedFromStart{};
    } else {
        reader.Problem("Kind",
            "'" + kind
                + "' is not an obtain method (CoinsPrice, GiftUnlock, ChallengeUnlock, "
                  "OwnedFromStart)");
    }
}

void ReadSpoilers(JsonRecordReader& reader, ModelSpoilers& spoilers)
{
    reader.Enum("DefaultSpoiler", spoilers.DefaultSpoiler, AllSpoilerIds);
    reader.Enums("AvailableSpoilers", spoilers.AvailableSpoilers, AllSpoilerIds);
}

void ReadBodyKit(JsonRecordReader& reader, CarPartData& kit)
{
    reader.Int("Id", kit.Id);
    // Rebuilding the kit from its id sets the unlock method that holds unless the record names
    // another: id 3 starts as Scores, id 0 as Non. The assignment replaces the whole kit, so Id
    // must be read before it and all other fields after it, or their values would be lost.
    kit = CarPartData(kit.Id);
    reader.Enum("UnlockMethod", kit.UnlockMethod, AllUnlockMethods);
    reader.Int("UnlockValue", kit.UnlockValue);
    reader.String("Icon", kit.Icon);
}

// Unlike a body kit, a rim gets no unlock method derived from its id; without one in the record,
// the new entry's own default is what remains.
void ReadRim(JsonRecordReader& reader, RimPartData& rim)
{
    reader.Enum("Id", rim.Id, AllWheelRimIds);
    reader.Enum("UnlockMethod", rim.UnlockMethod, AllUnlockMethods);
    reader.Int("UnlockValue", rim.UnlockValue);
    reader.Enum("Category", rim.Category, AllModelCategoryIds);
    reader.String("Icon", rim.Icon);
    reader.String("Prefab", rim.Prefab);
}

void ReadSpoilerPart(JsonRecordReader& reader, SpoilerPartData& spoiler)
{
    reader.Enum("Id", spoiler.Id, AllSpoilerIds);
    reader.Enum("UnlockMethod", spoiler.UnlockMethod, AllUnlockMethods);
    reader.Int("UnlockValue", spoiler.UnlockValue);
    reader.Enum("Category", spoiler.Category, AllModelCategoryIds);
    reader.String("Icon", spoiler.Icon);
    reader.String("Prefab", spoiler.Prefab);
}

} // namespace

// Strict about the model id and lenient about the other fields: a missing or unknown id throws
// AssetError, while faults in the rest are gathered in problems so that one pass can report
// several.
void StaticDataReaders::Read(std::string_view path, std::string_view text, CarModelData& model, Problems& problems)
{
    const Engine::detail::Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);

    // The id is the catalogue's key: a record without a usable one cannot be
    // filed under any model, so it is refused as a whole.
    std::vector<std::string> idProblems;
    // A second reader over the same JSON with a list of its own, so that any entry in idProblems
    // means a bad id. The fault then travels in the exception and is not added to the caller's
    // problems as well.
    JsonRecordReader idReader(json, std::string(path), idProblems);
    if (!json.contains("CarModel"))
        throw Engine::AssetError(std::string(path), "CarModel", "missing; a car model record needs its model id");
    idReader.Enum("CarModel", model.CarModel, AllCarModelIds);
    if (!idProblems.empty()) {
        // The reader's message is expected to begin with the path and key, as in "cars/a.CarModel:
        // ". Cutting that off keeps the exception from naming them twice; a message shorter than
        // the prefix would make substr throw instead.
        const std::string prefix = std::string(path) + ".CarModel: ";
        throw Engine::AssetError(
            std::string(path), "CarModel", "not a car model id (" + idProblems.front().substr(prefix.size()) + ")");
    }
    reader.Raw("CarModel");

    reader.String("Name", model.Name);
    reader.String("Prefab", model.Prefab);
    reader.Bool("Gift", model.Gift);
    reader.Enum("EngineType", model.EngineType, AllEngineSoundTypes);
    reader.String("CarMaterial", model.CarMaterial);
    reader.String("DefaultTexture", model.DefaultTexture);
    reader.Color("DefaultColor", model.DefaultColor);
    reader.Enum("DefaultColorId", model.DefaultColorId, AllCarColorIds);
    reader.Int("Price", model.Price);
    reader.Enum("Category", model.Category, AllModelCategoryIds);
    reader.Record("Obtain", [&model](JsonRecordReader& obtain) { ReadObtain(obtain, model.Obtain); });
    reader.String("ModelIcon", model.ModelIcon);
    reader.Enum("DefaultRims", model.DefaultRims, AllWheelRimIds);
    reader.Record("Spoilers", [&model](JsonRecordReader& spoilers) { ReadSpoilers(spoilers, model.Spoilers); });
    // A list in the record replaces the kits already held, and without one they stay. The clearing
    // must come first, because the callback below appends one kit for each entry.
    if (reader.IsList("BodyKits"))
        model.BodyKits.clear();
    reader.Records("BodyKits", [&model](JsonRecordReader& kit) { ReadBodyKit(kit, model.BodyKits.emplace_back()); });

    // Taken before Validate raises the price, so the report can quote what was written: for an
    // authored 0 the model ends with 1 and the message says 0.
    const int authoredPrice = model.Price;
    // The authored colour waits in a local because Validate derives the colour from the category
    // and would overwrite it. It is put back afterwards, and only if the record had the key;
    // otherwise the derived colour stands.
    Engine::Color categoryColor = model.CategoryColor();
    const bool colorAuthored = reader.Has("_categoryColor");
    reader.Color("_categoryColor", categoryColor);
    // The data editor's check: a price of at least 1, and the category colour
    // derived from the category when it was not written down.
    model.Validate();
    if (colorAuthored)
        model.SetCategoryColor(categoryColor);
    if (authoredPrice < 1)
        reader.Problem("Price", std::to_string(authoredPrice) + " is below 1; 1 is used");
    reader.Done();
}

// Rims and spoilers are replaced independently: a record that lists only Rims leaves the shop's
// spoilers as they were.
void StaticDataReaders::Read(std::string_view path, std::string_view text, ShopStaticData& shop, Problems& problems)
{
    const Engine::detail::Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    if (reader.IsList("Rims"))
        shop.Rims.clear();
    reader.Records("Rims", [&shop](JsonRecordReader& rim) { ReadRim(rim, shop.Rims.emplace_back()); });
    if (reader.IsList("Spoilers"))
        shop.Spoilers.clear();
    reader.Records(
        "Spoilers", [&shop](JsonRecordReader& spoiler) { ReadSpoilerPart(spoiler, shop.Spoilers.emplace_back()); });
    reader.Done();
}

void StaticDataReaders::Read(std::string_view path, std::string_view text, CarColorsData& colors, Problems& problems)
{
    const Engine::detail::Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.String("ColorTexture", colors.ColorTexture);
    if (reader.IsList("DefaultCarColors"))
        colors.DefaultCarColors.clear();
    // The reference from emplace_back is used only within this call, so the growth of the list for
    // the next entry cannot leave it dangling.
    reader.Records("DefaultCarColors", [&colors](JsonRecordReader& entry) {
        CarColor& color = colors.DefaultCarColors.emplace_back();
        entry.Enum("ColorId", color.ColorId, AllCarColorIds);
        entry.Color("ColorValue", color.ColorValue);
        entry.String("ColorTexture", color.ColorTexture);
    });
    reader.Colors("CustomColors", colors.CustomColors);
    reader.Record("PaletteConfig", [&colors](JsonRecordReader& palette) {
        PaletteConfiguration& config = colors.PaletteConfig;
        palette.Record("GridSize", [&config](JsonRecordReader& size) {
            size.Int("x", config.GridSize.x);
            size.Int("y", config.GridSize.y);
        });
        palette.Curve("SaturationCurve", config.SaturationCurve);
        palette.Curve("DarknessCurve", config.DarknessCurve);
    });
    reader.Int("CustomColorVersion", colors.CustomColorVersion);
    reader.Done();
}

void StaticDataReaders::Read(
    std::string_view path, std::string_view text, GiftsConfiguration& gifts, Problems& problems)
{
    const Engine::detail::Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.Int("PercentPerLevel", gifts.PercentPerLevel);
    reader.Int("ExtraPercent", gifts.ExtraPercent);
    reader.Enums("Gifts", gifts.Gifts, AllCarModelIds);
    reader.Done();
}

} // namespace CodeBase::StaticData
