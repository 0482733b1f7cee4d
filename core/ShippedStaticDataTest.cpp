// The authored records and text tables the game ships, read from data/.

#include <algorithm>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "core/AssetProvider.h"
#include "core/ColorPaletteGenerator.h"
#include "core/CsvParser.h"
#include "core/EnumExtension.h"
#include "core/GameTextKeys.h"
#include "core/LocalizationTables.h"
#include "core/NicknameBase.h"
#include "core/StaticDataService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace CodeBase::Services::StaticData {
namespace {

using namespace CodeBase::Data;
using CodeBase::StaticData::CarModelData;

// Loads the shipped data once for each test. The database, provider and service are built in
// declaration order because each takes the one before it; the constructor body then loads
// everything and keeps the log text, so a test can check both the records and what was reported
// while reading them.
class ShippedStaticDataTest : public ::testing::Test {
protected:
    ShippedStaticDataTest()
    {
        // The capture has to exist before Load() runs, or the messages of the load would be
        // missed.
        Engine::LogCapture capture;
        service.Load();
        log = capture.Text();
    }

    Engine::AssetDatabase database{SKYPORT_DATA_DIR};
    Infrastructure::AssetManagement::AssetProvider assets{database};
    StaticDataService service{assets};
    std::string log;
};

TEST_F(ShippedStaticDataTest, LoadsWithoutAnyProblem)
{
    EXPECT_TRUE(service.LoadErrors().empty()) << ::testing::PrintToString(service.LoadErrors());
    // Only the severity prefixes are searched for, so other log lines may appear without failing
    // the test.
    EXPECT_EQ(log.find("warning:"), std::string::npos) << log;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
    ASSERT_NE(service.TrialsCatalog(), nullptr);
}

TEST_F(ShippedStaticDataTest, HandsTheRacerNameTableToTheDrivers)
{
    // The names are read through a static function, not from the service, so this sees what the
    // fixture's load left in shared state. The first and last entries catch a table that was cut
    // or reordered while keeping its size.
    const std::vector<std::string>& names = Data::NicknameBase::Names();
    ASSERT_EQ(names.size(), 507u);
    EXPECT_EQ(names.front(), "all|Apex");
    EXPECT_EQ(names.back(), "all|GoldenRider24");
}

// Random rivals draw any model id, so none may be without its record.
TEST_F(ShippedStaticDataTest, EveryCarModelHasOneConsistentRecord)
{
    ASSERT_EQ(service.CarModelsCount(), 43);
    std::set<std::string> names;
    // The ids are dense from 0 to 42, which together with the count of 43 leaves no gap and no
    // extra record.
    for (int id = 0; id <= 42; ++id) {
        const CarModelData* model = service.ForCarModel(static_cast<CarModelId>(id));
        ASSERT_NE(model, nullptr) << "model " << id;
        // Adds the model's name to every failure below, since the loop checks many records with
        // the same lines.
        SCOPED_TRACE(std::string(ToString(model->CarModel)));
        EXPECT_FALSE(model->Name.empty());
        EXPECT_TRUE(names.insert(model->Name).second) << model->Name << " is used twice";
        EXPECT_GE(model->Price, 1);
        EXPECT_FALSE(std::holds_alternative<std::monostate>(model->Obtain));
        // The flag and the unlock variant state the same fact twice, so they must agree in both
        // directions: a gift car without GiftUnlock fails, and so does GiftUnlock on a car not
        // flagged.
        EXPECT_EQ(model->Gift, std::holds_alternative<CodeBase::StaticData::GiftUnlock>(model->Obtain));
        // The coin price is also held twice; the check applies only to cars that are bought with
        // coins.
        if (const auto* price = std::get_if<CodeBase::StaticData::CoinsPrice>(&model->Obtain)) {
            EXPECT_EQ(price->Value, model->Price);
        }
        // Validate() runs on a copy because the service hands out const records. If the loaded
        // colour did not match the one Validate() leaves, the two would differ here.
        CarModelData checked = *model;
        checked.Validate();
        EXPECT_EQ(model->CategoryColor(), checked.CategoryColor()) << "the category colour follows the category";

        if (Extensions::EnumExtension::IsMotorBike(model->CarModel))
            EXPECT_EQ(model->DefaultRims, WheelRimId::None) << "bikes carry no rims";
        else
            EXPECT_NE(service.ForRims(model->DefaultRims), nullptr) << "default rims without a shop record";

        const auto& spoilers = model->Spoilers;
        for (SpoilerId spoiler : spoilers.AvailableSpoilers)
            EXPECT_NE(service.ForSpoiler(spoiler), nullptr) << ToString(spoiler) << " has no shop record";
        // None means the car starts without a spoiler; any other default must be among those the
        // car can fit.
        if (spoilers.DefaultSpoiler != SpoilerId::None) {
            EXPECT_NE(std::find(spoilers.AvailableSpoilers.begin(), spoilers.AvailableSpoilers.end(),
                          spoilers.DefaultSpoiler),
                spoilers.AvailableSpoilers.end());
        }

        // This must stop the test, because front() on an empty list is undefined.
        ASSERT_FALSE(model->BodyKits.empty());
        // The first kit is the stock one: id 0, with nothing to unlock.
        EXPECT_EQ(model->BodyKits.front().Id, 0);
        EXPECT_EQ(model->BodyKits.front().UnlockMethod, UnlockMethod::Non);
        const auto& colors = service.CarColors().DefaultCarColors;
        EXPECT_TRUE(std::any_of(colors.begin(), colors.end(),
            [model](const auto& color) { return color.ColorId == model->DefaultColorId; }));
    }
    EXPECT_TRUE(std::holds_alternative<CodeBase::StaticData::OwnedFromStart>(
        service.ForCarModel(CarModelId::Corsair69)->Obtain));
}

TEST_F(ShippedStaticDataTest, TheShopSellsEveryRimAndSpoilerOnce)
{
    const auto& shop = service.ShopData();
    // Exactly 39 entries, with each id from 1 to 39 found once, also rules out an entry with any
    // other id.
    ASSERT_EQ(shop.Rims.size(), 39u);
    for (int id = 1; id <= 39; ++id) {
        const auto rimId = static_cast<WheelRimId>(id);
        EXPECT_EQ(
            std::count_if(shop.Rims.begin(), shop.Rims.end(), [rimId](const auto& r) { return r.Id == rimId; }), 1)
            << ToString(rimId);
    }
    for (SpoilerId id : AllSpoilerIds) {
        // These two values stand for no real spoiler, so the shop needs no entry for them.
        if (id == SpoilerId::None || id == SpoilerId::Undefined)
            continue;
        EXPECT_EQ(
            std::count_if(shop.Spoilers.begin(), shop.Spoilers.end(), [id](const auto& s) { return s.Id == id; }), 1)
            << ToString(id);
    }
    // Reads as "if sold for coins, then the price is above zero"; rims unlocked in another way
    // pass whatever their value.
    for (const auto& rim : shop.Rims)
        EXPECT_TRUE(rim.UnlockMethod != UnlockMethod::Coins || rim.UnlockValue > 0) << ToString(rim.Id);
    // The list by unlock value must neither drop nor repeat a spoiler; only its size is checked
    // here, not its order.
    EXPECT_EQ(service.SpoilersByUnlockValue().size(), shop.Spoilers.size());
}

TEST_F(ShippedStaticDataTest, ColoursAreTheThirteenPaintsAndTheGeneratedPalette)
{
    const auto& colors = service.CarColors();
    ASSERT_EQ(colors.DefaultCarColors.size(), 13u);
    // Paint ids start at 1 and follow the list order, so index 0 holds id 1 and index 12 holds id
    // 13.
    for (std::size_t i = 0; i < 13; ++i)
        EXPECT_EQ(colors.DefaultCarColors[i].ColorId, static_cast<CarColorId>(i + 1));

    // The palette is generated again from the shipped configuration and compared with the stored
    // colours, so changing the configuration or the generator without updating the stored list
    // fails here.
    CodeBase::StaticData::ColorPaletteGenerator generator(colors.PaletteConfig);
    generator.Generate();
    // Equal sizes are required before the loop indexes both lists with one counter.
    ASSERT_EQ(colors.CustomColors.size(), generator.Colors.size());
    ASSERT_FALSE(generator.Colors.empty());
    for (std::size_t i = 0; i < generator.Colors.size(); ++i) {
        // The stored and generated channels may differ by up to a thousandth.
        EXPECT_NEAR(colors.CustomColors[i].r, generator.Colors[i].r, 1e-3f) << i;
        EXPECT_NEAR(colors.CustomColors[i].g, generator.Colors[i].g, 1e-3f) << i;
        EXPECT_NEAR(colors.CustomColors[i].b, generator.Colors[i].b, 1e-3f) << i;
    }
}

TEST_F(ShippedStaticDataTest, GiftListNamesEveryGiftCarOnce)
{
    const auto* gifts = service.ForGifts();
    ASSERT_NE(gifts, nullptr);
    // Multisets ignore order but keep repeats, so a car listed twice makes the comparison fail
    // where plain sets would hide it.
    std::multiset<CarModelId> listed(gifts->Gifts.begin(), gifts->Gifts.end());
    std::multiset<CarModelId> giftCars;
    for (const CarModelData* model : service.AllCarModels()) {
        if (model->Gift)
            giftCars.insert(model->CarModel);
    }
    // Without this, an empty gift list and no gift cars would count as equal and pass.
    EXPECT_FALSE(giftCars.empty());
    EXPECT_EQ(listed, giftCars);
}

TEST_F(ShippedStaticDataTest, ServicesLetALonePlayerRaceOnlineWithoutRealAdKeys)
{
    const auto& online = service.OnlineConfig();
    EXPECT_TRUE(online.Enabled);
    EXPECT_TRUE(online.FillWithBots);
    // A minimum above the race size could never be met by the players of one race.
    EXPECT_LE(online.MinPlayers, online.PlayersPerRace);
    EXPECT_NE(online.FixedLocationPool(), nullptr);
    EXPECT_TRUE(service.ServicesConfig().AuthEnabled);
    // A rewarded unit refuses an empty id, so the local one must be set.
    EXPECT_EQ(service.Monetization().MediationSettings.AppKey, "local-dev");
    EXPECT_FALSE(service.Monetization().MediationSettings.AdUnits().RewardedVideoId.empty());
    EXPECT_NE(service.AdStrategies().Default.Id, "");
    EXPECT_FALSE(service.CoinTemplate().empty());
    EXPECT_FALSE(service.SocialSettings().PrimaryLeaderboards.Scores.empty());

    // Every engine type used by a car needs a sound configuration, because
    // SoundFactory::CreateEngineSound throws std::out_of_range when it finds none for the car's
    // type.
    std::set<EngineSoundType> configured;
    for (const auto& config : service.SoundData().EngineSoundConfigs)
        configured.insert(config.Type);
    for (const CarModelData* model : service.AllCarModels())
        EXPECT_TRUE(configured.contains(model->EngineType)) << ToString(model->EngineType);
}

TEST_F(ShippedStaticDataTest, TheThirteenLanguagesWithTheirDeviceLanguages)
{
    const auto& settings = service.LocalizationSettings();
    // Compared by position, so the order of the languages is part of what is checked, not just
    // their presence.
    const std::vector<std::string> codes
        = {"en", "pt", "es", "fr", "de", "it", "ru", "pl", "tr", "zh-tw", "zh-cn", "ja", "ko"};
    ASSERT_EQ(settings.Languages.All.size(), codes.size());
    // Collects the device languages in a set: if two entries shared one, its size would fall below
    // 13 and the check after the loop would fail.
    std::set<Engine::SystemLanguage> devices;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto& language = settings.Languages.All[i];
        EXPECT_EQ(language.Code, codes[i]);
        EXPECT_TRUE(language.Selected);
        EXPECT_NE(language.SystemLanguage, Engine::SystemLanguage::Unknown) << language.Code;
        devices.insert(language.SystemLanguage);
    }
    EXPECT_EQ(devices.size(), codes.size());
    EXPECT_EQ(settings.DefaultLanguage.Code, "en");
    EXPECT_FALSE(settings.TestMode);
}

// Every text of the tables in every language, with the placeholders of its
// English text; and every key the code asks for among them.
TEST(ShippedTextTablesTest, EveryKeyHasEveryLanguageWithTheSamePlaceholders)
{
    Engine::AssetDatabase resources(SKYPORT_DATA_DIR);
    Localization::LocalizationTables tables(resources);
    // Started before Load() so that anything the tables report while being read ends up in the
    // text checked below.
    Engine::LogCapture log;
    tables.Load();
    EXPECT_EQ(log.Text(), "");

    const auto codes = Localization::LanguageDatabase::DefaultLanguages();
    const std::regex placeholder(R"(\{[0-9]+\})");
    // Collects placeholders with their repeats but without their order, since a translation may
    // move them: "{0} of {1}" matches "{1}: {0}", while a text using "{0}" twice doesn't match one
    // using it once.
    auto placeholders = [&placeholder](const std::string& text) {
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };

    // Covers the direction from code to tables; the next loop goes through the keys the tables
    // have, whether or not the code uses them.
    for (std::string_view key : Localization::GameTextKeys::All())
        EXPECT_TRUE(tables.Contains(key)) << key << " is used by the game but no table has it";
    for (const std::string& key : tables.Keys()) {
        const std::string* english = tables.Find(key, "en");
        // The English text is dereferenced for every language below, so a missing one ends the
        // test.
        ASSERT_NE(english, nullptr) << key;
        for (const auto& language : codes) {
            const std::string* text = tables.Find(key, language.Code);
            // A missing translation is recorded and skipped, so one run lists all the gaps.
            if (!text) {
                ADD_FAILURE() << key << " has no " << language.Name << " text";
                continue;
            }
            EXPECT_EQ(placeholders(*text), placeholders(*english)) << key << " in " << language.Code;
        }
    }
}

// The "max" column is the room the screen gives a text, in characters; a
// longer translation gets squeezed or cut on the pop-up.
TEST(ShippedTextTablesTest, EveryTextFitsTheRoomItsRowGivesIt)
{
    Engine::AssetDatabase resources(SKYPORT_DATA_DIR);
    // Takes its own copy of the text because it rewrites the placeholder before counting. "{0}th"
    // becomes "10th" and counts as 4.
    auto characters = [](std::string text) {
        // A place label's number has up to two digits.
        for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}"))
            text.replace(at, 3, "10");
        // Counts UTF-8 characters, not bytes, by skipping continuation bytes, whose top two bits
        // are 10. "2位" takes four bytes but counts as 2.
        return std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    };
    const auto paths = resources.ListAll(Localization::LocalizationTables::TablesPath);
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const auto text = resources.LoadText(path);
        ASSERT_TRUE(text) << path;
        const auto rows = Localization::CsvParser::Parse(*text);
        ASSERT_FALSE(rows.empty()) << path;
        const auto& header = rows.front();
        // The column is found by its header, so tables may place it anywhere.
        const auto maxColumn = std::find(header.begin(), header.end(), Localization::LocalizationTables::MaxColumn);
        ASSERT_NE(maxColumn, header.end()) << path;
        const std::size_t maxIndex = static_cast<std::size_t>(maxColumn - header.begin());
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const auto& row = rows[r];
            // A row may be shorter than the header; it must at least reach the "max" cell that is
            // read next.
            ASSERT_GT(row.size(), maxIndex) << path << " row " << r;
            // A cell that doesn't begin with a number makes std::stol throw, which also fails the
            // test.
            const long room = std::stol(row[maxIndex]);
            // Stops at the shorter of row and header, so a short row isn't read past its end and
            // each cell has a column name.
            for (std::size_t c = 0; c < row.size() && c < header.size(); ++c) {
                // These columns hold no displayed text; every other column is taken as a language.
                if (header[c] == "key" || header[c] == "context" || header[c] == "max")
                    continue;
                EXPECT_LE(characters(row[c]), room) << row.front() << " in " << header[c] << ": " << row[c];
            }
        }
    }
}

TEST(ShippedTextTablesTest, PlaceTextsReadAsPlaces)
{
    Engine::AssetDatabase resources(SKYPORT_DATA_DIR);
    Localization::LocalizationTables tables(resources);
    tables.Load();
    // Chooses the key from the number and then formats the number into that text, so both the
    // choice of suffix and the placeholder are exercised. The samples take the three English
    // special cases, one ordinary place and two languages that write places differently.
    auto place = [&tables](int number, std::string_view code) {
        return Engine::Format(*tables.Find(Localization::GameTextKeys::CarPlaceOf(number), code), number);
    };
    EXPECT_EQ(place(1, "en"), "1st");
    EXPECT_EQ(place(2, "en"), "2nd");
    EXPECT_EQ(place(3, "en"), "3rd");
    EXPECT_EQ(place(5, "en"), "5th");
    EXPECT_EQ(place(2, "ja"), "2位");
    EXPECT_EQ(place(4, "zh-cn"), "第4名");
}

} // namespace
} // namespace CodeBase::Services::StaticData
