/*
 * Checks the shipped name table and the way names, flags and shuffles are drawn from it. The
 * fixture loads the table from its JSON file before each of its tests, because NicknameBase keeps
 * table, order and position in static members that outlive a test. Seeds are fixed, so checks on
 * random results give the same outcome on each run. The tests without the fixture need no table
 * file.
 */
#include "core/NicknameBase.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/RacerNamesData.h"
#include "core/StaticDataReaders.h"
#include "core/VantorTools.h"
#include "engine/random/Random.h"

namespace CodeBase::Data {
namespace {

// Counts characters rather than bytes in UTF-8 text: a continuation byte has the top bits 10 and
// is skipped, so a two-byte Cyrillic letter counts once. Without this the length limits would be
// wrong for names outside ASCII.
std::size_t CodePoints(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Splits a handed-out "<sprite=F>|NAME" into its flag and name.
std::pair<int, std::string> Parse(const std::string& racer)
{
    // The prefix is 8 characters long and the separator 2. For "<sprite=16>|Bob" close is 10, so
    // the flag is the 2 characters from 8 and the name starts at 12.
    const std::size_t close = racer.find(">|");
    EXPECT_EQ(racer.rfind("<sprite=", 0), 0u) << racer;
    EXPECT_NE(close, std::string::npos) << racer;
    return {std::stoi(racer.substr(8, close - 8)), racer.substr(close + 2)};
}

// Seven characters of "Player " and a two-digit number make 9, which holds for the whole range 11
// to 98.
bool IsGeneric(const std::string& name)
{
    return name.rfind("Player ", 0) == 0 && name.size() == 9;
}

// The shipped table, as the static data service hands it over.
class NicknameBaseTest : public ::testing::Test {
protected:
    // SetNames also clears the shuffled order, so no test continues the sequence of the one before
    // it.
    void SetUp() override
    {
        std::ifstream file(std::string(SKYPORT_DATA_DIR) + "/StaticData/Racers/RacerNames.json", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        StaticData::RacerNamesData names;
        StaticData::StaticDataReaders::Problems problems;
        StaticData::StaticDataReaders::Read("StaticData/Racers/RacerNames", text.str(), names, problems);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        NicknameBase::SetNames(std::move(names.Names));
    }
};

// Pins the table's exact make-up, so an edit to the names file must update the counts here; they
// add up to 507 entries. A name that looks generic is refused because the other tests tell table
// names from generic ones by that shape.
TEST_F(NicknameBaseTest, TableHasItsShape)
{
    std::map<std::string, int> tags;
    std::set<std::string> names;
    for (const std::string_view entry : NicknameBase::Names()) {
        const std::size_t bar = entry.find('|');
        ASSERT_NE(bar, std::string_view::npos) << entry;
        const std::string_view name = entry.substr(bar + 1);
        EXPECT_EQ(name.find('|'), std::string_view::npos) << entry;
        EXPECT_GE(CodePoints(name), 3u) << entry;
        EXPECT_LE(CodePoints(name), 16u) << entry;
        EXPECT_FALSE(IsGeneric(std::string(name))) << entry;
        ++tags[std::string(entry.substr(0, bar))];
        // The second member is false when the name is already in the set, even if it came under
        // another tag.
        EXPECT_TRUE(names.insert(std::string(name)).second) << "duplicate " << entry;
    }
    EXPECT_EQ(tags, (std::map<std::string, int>{{"all", 393}, {"cyr", 91}, {"ja", 16}, {"mex", 7}}));
}

TEST_F(NicknameBaseTest, HandsOutEveryEntryOnceThenStartsOver)
{
    std::map<std::string, std::string> regionOf;
    for (const std::string_view entry : NicknameBase::Names()) {
        const std::size_t bar = entry.find('|');
        regionOf[std::string(entry.substr(bar + 1))] = std::string(entry.substr(0, bar));
    }
    const std::map<std::string, std::set<int>> regionFlags
        = {{"cyr", {0, 1, 2, 23, 24, 25, 30}}, {"ja", {0, 1, 2, 6, 7, 19, 24}}, {"mex", {0, 16}}};

    Engine::Random random(1234);
    NicknameBase::Initialize(random);

    std::vector<std::string> tableNames;
    int generic = 0;
    // One name more than the table holds, so that the last one shows where the second round
    // begins. Generic names do not count, as they leave the table position alone.
    while (tableNames.size() < NicknameBase::Names().size() + 1) {
        const auto [flag, name] = Parse(NicknameBase::GetName(random));
        ASSERT_GE(flag, 0);
        ASSERT_LT(flag, NicknameBase::MaxFlags);
        if (IsGeneric(name)) {
            const int number = std::stoi(name.substr(7));
            EXPECT_GE(number, 11);
            EXPECT_LE(number, 98);
            ++generic;
            continue;
        }
        ASSERT_TRUE(regionOf.contains(name)) << name;
        const auto flags = regionFlags.find(regionOf[name]);
        // The tag "all" has no set here; for it the range check on the flag is enough.
        if (flags != regionFlags.end()) {
            EXPECT_TRUE(flags->second.contains(flag)) << name << " got flag " << flag;
        }
        tableNames.push_back(name);
    }

    // Leaves out the extra name. A set as large as the table means that no entry came twice and
    // none was missed.
    const std::set<std::string> firstRound(tableNames.begin(), tableNames.end() - 1);
    EXPECT_EQ(firstRound.size(), NicknameBase::Names().size());
    EXPECT_EQ(tableNames.back(), tableNames.front());
    EXPECT_GT(generic, 0); // about 3 in 20 over ~600 draws
}

TEST_F(NicknameBaseTest, TheSameSeedHandsOutTheSameNames)
{
    const auto draw = [] {
        Engine::Random random(77);
        // Needed for the second call, which would otherwise go on from the position the first one
        // reached.
        NicknameBase::Initialize(random);
        std::vector<std::string> names;
        for (int i = 0; i < 30; ++i)
            names.push_back(NicknameBase::GetName(random));
        return names;
    };
    EXPECT_EQ(draw(), draw());
}

// Clears the table explicitly, since an earlier test in the same process may have left one behind.
TEST(NicknameBaseWithoutATableTest, HandsOutOnlyGenericNames)
{
    NicknameBase::SetNames({});
    Engine::Random random(3);
    for (int i = 0; i < 40; ++i) {
        const auto [flag, name] = Parse(NicknameBase::GetName(random));
        EXPECT_TRUE(IsGeneric(name)) << name;
    }
}

TEST_F(NicknameBaseTest, RegionFlags)
{
    Engine::Random random(5);
    std::set<int> mex, all;
    // With 35 flags, 500 draws are plenty to meet each of them; the set must then run from 0 to 34
    // without a gap.
    for (int i = 0; i < 500; ++i) {
        mex.insert(NicknameBase::FlagForRegion("mex", random));
        all.insert(NicknameBase::FlagForRegion("all", random));
        EXPECT_EQ(NicknameBase::FlagForRegion("xx", random), 0);
    }
    EXPECT_EQ(mex, (std::set<int>{0, 16}));
    EXPECT_EQ(all.size(), 35u);
    EXPECT_EQ(*all.begin(), 0);
    EXPECT_EQ(*all.rbegin(), 34);
}

// Sorting must give back 0 to 506, which proves a permutation. The sizes 0 and 1 are the edges
// where there is nothing to swap.
TEST(VantorToolsTest, ShuffleIsAPermutationAndDependsOnTheSeed)
{
    Engine::Random first(9), second(9), other(10);
    const std::vector<int> a = Extensions::VantorTools::Shuffle(507, first);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 507; ++i)
        ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(Extensions::VantorTools::Shuffle(507, second), a);
    EXPECT_NE(Extensions::VantorTools::Shuffle(507, other), a);
    EXPECT_TRUE(Extensions::VantorTools::Shuffle(0, first).empty());
    EXPECT_EQ(Extensions::VantorTools::Shuffle(1, first), std::vector<int>{0});
}

} // namespace
} // namespace CodeBase::Data
