/*
 * Checks how CSV text becomes keys and texts, and what is skipped or logged on the way. Most cases
 * write files into a temporary folder and call Load, while AddTable feeds text in directly where
 * no file is wanted. Log captures start before Load, because the errors are written while it
 * reads.
 */
#include "core/LocalizationTables.h"

#include <gtest/gtest.h>

#include "core/testing/TempDataFolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"

namespace CodeBase::Services::Localization {
namespace {

class LocalizationTablesTest : public ::testing::Test {
protected:
    Testing::TempDataFolder folder;
    Engine::AssetDatabase resources{folder.Root()};
    LocalizationTables tables{resources};

    void WriteTable(std::string_view name, std::string_view csv) const
    {
        folder.Write("StaticData/Localization/Tables/" + std::string(name) + ".csv", csv);
    }
};

TEST_F(LocalizationTablesTest, ReadsLanguageColumnsAndSkipsNotesAndEmptyCells)
{
    // The key column comes second here, which shows that it is found by its name and not by its
    // position. The last row has an English text but no key, so the Keys check at the end must not
    // see it.
    WriteTable("Race",
        "context,key,en,max,pt\n"
        "countdown,race.go,GO!,8,JÁ!\n"
        "no portuguese yet,race.perfect,PERFECT!,12,\n"
        ",,orphan text,,\n");
    tables.Load();

    EXPECT_EQ(*tables.Find("race.go", "pt"), "JÁ!");
    EXPECT_EQ(*tables.Find("race.go", "en"), "GO!");
    EXPECT_EQ(tables.Find("race.perfect", "pt"), nullptr); // empty cell: no text
    // The note columns are left out of the map, so their names do not work as language codes.
    EXPECT_EQ(tables.Find("race.go", "context"), nullptr);
    EXPECT_EQ(tables.Find("race.go", "max"), nullptr);
    EXPECT_EQ(tables.Find("race.go", ""), nullptr);
    EXPECT_EQ(tables.Find("", "en"), nullptr);
    EXPECT_EQ(tables.Find("race.unknown", "en"), nullptr);
    EXPECT_TRUE(tables.Contains("race.perfect"));
    EXPECT_FALSE(tables.Contains(""));
    EXPECT_EQ(tables.Keys(), (std::vector<std::string>{"race.go", "race.perfect"}));
}

TEST_F(LocalizationTablesTest, ShortRowsReadTheirColumnsOnly)
{
    // The first row lacks its German cell and the second has nothing but its key.
    tables.AddTable("Short", "key,en,de\nrace.go,GO!\nlonely\n");

    EXPECT_EQ(*tables.Find("race.go", "en"), "GO!");
    EXPECT_EQ(tables.Find("race.go", "de"), nullptr);
    EXPECT_TRUE(tables.Contains("lonely"));
    EXPECT_EQ(tables.Find("lonely", "en"), nullptr);
}

TEST_F(LocalizationTablesTest, RepeatedKeyKeepsTheFirstTableAndLogsTheRepetition)
{
    // Tables load in the byte order of their paths: "A" before "B".
    WriteTable("A", "key,en\nrace.go,GO!\n");
    // Holds both kinds of repetition: race.go clashes with table A, and the second race.perfect
    // with a row of this same table.
    WriteTable("B", "key,en\nrace.go,Start!\nrace.perfect,PERFECT!\nrace.perfect,Again\n");
    Engine::LogCapture log;
    tables.Load();

    EXPECT_EQ(*tables.Find("race.go", "en"), "GO!");
    EXPECT_EQ(*tables.Find("race.perfect", "en"), "PERFECT!");
    EXPECT_TRUE(log.Contains("Localization key race.go is repeated in table B"));
    EXPECT_TRUE(log.Contains("Localization key race.perfect is repeated in table B"));
}

TEST_F(LocalizationTablesTest, TableWithoutKeyColumnIsSkippedWithAnError)
{
    // With "Key" not recognised the whole table is dropped, so race.go stays undefined although
    // its row is well formed.
    WriteTable("Broken", "Key,en\nrace.go,GO!\n"); // the column name is case-sensitive
    WriteTable("Good", "key,en\nrace.perfect,PERFECT!\n");
    Engine::LogCapture log;
    tables.Load();

    // The "error: " prefix checks the level of the message along with its wording.
    EXPECT_TRUE(log.Contains("error: Localization table Broken has no 'key' column"));
    EXPECT_FALSE(tables.Contains("race.go"));
    EXPECT_TRUE(tables.Contains("race.perfect"));
}

TEST_F(LocalizationTablesTest, LoadStartsAfresh)
{
    WriteTable("Race", "key,en\nrace.go,GO!\n");
    // This key has no file behind it, so once Load clears the map nothing can bring it back.
    tables.AddTable("Extra", "key,en\nextra,Extra\n");
    tables.Load();

    EXPECT_FALSE(tables.Contains("extra"));
    EXPECT_TRUE(tables.Contains("race.go"));
}

} // namespace
} // namespace CodeBase::Services::Localization
