// Resource paths over the data folder: resolving, listing, text and typed assets.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"

using namespace Engine;

namespace {

// Fixtures are read from the source tree, so the tests do not depend on the working directory.
const std::filesystem::path TestData = std::filesystem::path(SKYPORT_SOURCE_DIR) / "engine/assets/testdata";

struct SpeedRecord {
    int speed = 0;
};

// A deliberately small "parser" for the fixture records: {"Speed": <int>}.
std::shared_ptr<SpeedRecord> LoadSpeed(const AssetFile& file)
{
    // An unreadable file becomes empty text, which has no colon and so ends as a null result, not
    // an error.
    const std::string text = file.ReadText().value_or("");
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return nullptr;
    const std::string value = text.substr(colon + 1);
    // A quote after the colon means the value is a string; this is how Records/Broken comes to
    // throw.
    if (value.find('"') != std::string::npos)
        throw AssetError(file.path, "Speed", "expected a number");
    auto record = std::make_shared<SpeedRecord>();
    // stoi skips leading blanks and stops at the first character that is no digit, so " 12}" gives
    // 12.
    record->speed = std::stoi(value);
    return record;
}

} // namespace

TEST(AssetDatabaseTest, PathsNameFilesWithoutTheirExtension)
{
    AssetDatabase assets(TestData);
    EXPECT_TRUE(assets.Exists("Text/Greeting"));
    EXPECT_TRUE(assets.Exists("Records/Nested/Deep"));
    EXPECT_FALSE(assets.Exists("Text/Missing"));
    EXPECT_FALSE(assets.Exists("Records/Notes")) << "unknown extensions are not assets";
    EXPECT_EQ(assets.Resolve("Mixed/Thing")->filename(), "Thing.json") << "known extensions in their order";
    EXPECT_EQ(assets.Resolve("Mixed/Thing", {".png"})->filename(), "Thing.png");

    EXPECT_EQ(assets.LoadText("Text/Greeting"), "Hello, drivers") << "the byte-order mark is dropped";
    EXPECT_EQ(assets.LoadText("Text/Table"), "id,name\n1,Rocket\n");
    EXPECT_EQ(assets.LoadJsonText("Records/Car").value_or(""), "{\"Speed\": 12}\n");
    EXPECT_FALSE(assets.LoadJsonText("Text/Table").has_value()) << "only .json files are JSON text";
    EXPECT_FALSE(assets.LoadText("Mixed/Nothing").has_value());
}

TEST(AssetDatabaseTest, UnsafePathsAreRefused)
{
    const char* bad[] = {"", "/etc/passwd", "../engine/assets/testdata/Text/Greeting", "Text/../Text/Greeting",
        "Text//Greeting", "Text/./Greeting", "Text\\Greeting", "C:Text", "Text/"};
    // Rooted at Text, so that "../Records/Car" below leads to a fixture that does exist. Its
    // refusal then comes from the path check and not from a missing file.
    AssetDatabase assets(TestData / "Text");
    for (const char* path : bad) {
        EXPECT_FALSE(AssetDatabase::IsValidPath(path)) << path;
        EXPECT_FALSE(assets.Exists(path)) << path;
    }
    // Capturing starts after the loop, so the expected line can only come from the LoadText call.
    LogCapture log;
    EXPECT_FALSE(assets.LoadText("../Records/Car").has_value());
    EXPECT_TRUE(log.Contains("refused resource path '../Records/Car'"));
    EXPECT_TRUE(AssetDatabase::IsValidPath("UI/Screen/FailScreen"));
}

TEST(AssetDatabaseTest, ListAllIsRecursiveSortedAndCountsANameOnce)
{
    AssetDatabase assets(TestData);
    // Records/Broken is listed because listing never opens files; Records/Notes is absent because
    // its extension is unknown.
    EXPECT_EQ(
        assets.ListAll("Records"), (std::vector<std::string>{"Records/Broken", "Records/Car", "Records/Nested/Deep"}));
    // Thing.json and Thing.png share one resource path, so they give one entry.
    EXPECT_EQ(assets.ListAll("Mixed"), (std::vector<std::string>{"Mixed/Thing"}));
    EXPECT_TRUE(assets.ListAll("Nowhere").empty());
    EXPECT_TRUE(assets.ListAll("../..").empty());
}

TEST(AssetDatabaseTest, TypedAssetsLoadOnceThroughTheirLoader)
{
    AssetDatabase assets(TestData);
    // Has to run before the registration below, which is what makes the same call succeed.
    EXPECT_THROW(assets.Load<SpeedRecord>("Records/Car"), std::logic_error) << "no loader yet";
    assets.RegisterLoader<SpeedRecord>({".json"}, LoadSpeed);
    EXPECT_THROW(assets.RegisterLoader<SpeedRecord>({".json"}, LoadSpeed), std::logic_error);

    auto car = assets.Load<SpeedRecord>("Records/Car");
    ASSERT_TRUE(car);
    EXPECT_EQ(car->speed, 12);
    EXPECT_EQ(assets.Load<SpeedRecord>("Records/Car"), car) << "cached";
    EXPECT_EQ(assets.Load<SpeedRecord>("Records/Missing"), nullptr);
    // Text/Table exists as .csv, but the loader is registered for .json only, so no file resolves
    // and the loader is not called.
    EXPECT_EQ(assets.Load<SpeedRecord>("Text/Table"), nullptr) << "not a file this loader takes";
    EXPECT_THROW(assets.Load<SpeedRecord>("Records/Broken"), AssetError);

    LogCapture log;
    const auto all = assets.LoadAll<SpeedRecord>("Records");
    // Of the three listed paths, Broken throws inside LoadAll and is logged, leaving Car with 12
    // and Nested/Deep with 3.
    ASSERT_EQ(all.size(), 2u) << "the broken one is left out";
    EXPECT_EQ(all[0]->speed, 12);
    EXPECT_EQ(all[1]->speed, 3);
    EXPECT_TRUE(log.Contains("Records/Broken: Speed: expected a number"));

    assets.ClearCache();
    // The old record is still held by car, so its address cannot be reused and a different pointer
    // proves a fresh load.
    EXPECT_NE(assets.Load<SpeedRecord>("Records/Car"), car);
}
