// Driver records: standings order, finish order, names.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/UserGameData.h"
#include "engine/scene/World.h"
#include "race/DriverProgress.h"

namespace {

using CodeBase::Race::DriverProgress;

// GoogleTest builds a fresh fixture for each test, so every test has its own world and records
// never carry over. The records belong to objects in that world; the tests only hold references
// and pointers to them.
struct Records : ::testing::Test {
    Engine::World world;

    // Makes a rival record on an object named after the car. Initialize must come first, because
    // it resets the share and the elimination that the next calls set.
    DriverProgress& Make(const char* name, float share, bool eliminated = false)
    {
        DriverProgress& record = world.CreateObject(name)->AddComponent<DriverProgress>();
        record.Initialize(false);
        record.SetTrackPercent(share);
        if (eliminated)
            record.MarkAsEliminated();
        return record;
    }

    // Joins the object names in list order, so a whole ranking is checked as one short string.
    static std::string Order(const std::vector<DriverProgress*>& records)
    {
        std::string order;
        for (const DriverProgress* r : records)
            order += r->GetObject()->Name();
        return order;
    }
};

// B leads on share with 0.9 but is out, so C (0.7) and A (0.4) come first. B and D then tie and
// stay in the order they were listed, which needs stable_sort.
TEST_F(Records, StandingsPutTheEliminatedLastAndKeepTheirOrder)
{
    std::vector<DriverProgress*> records
        = {&Make("A", 0.4f), &Make("B", 0.9f, true), &Make("C", 0.7f), &Make("D", 0.1f, true)};
    std::stable_sort(records.begin(), records.end(),
        [](const DriverProgress* a, const DriverProgress* b) { return DriverProgress::SortByPercent(*a, *b) < 0; });
    EXPECT_EQ(Order(records), "CABD");
}

// Equal shares compare as 0, as on the start line, so the places must not flicker between sorts.
TEST_F(Records, DriversLevelOnTheTrackKeepTheirPreviousOrder)
{
    std::vector<DriverProgress*> records = {&Make("P", 0.0f), &Make("R", 0.0f), &Make("S", 0.0f)};
    std::stable_sort(records.begin(), records.end(),
        [](const DriverProgress* a, const DriverProgress* b) { return DriverProgress::SortByPercent(*a, *b) < 0; });
    EXPECT_EQ(Order(records), "PRS");
}

// The places are 1, 2, 30 and 50. The list starts in reverse order, so an unsorted result could
// not pass.
TEST_F(Records, TheEliminatedSortAfterFinishersAndBeforeCarsStillOut)
{
    DriverProgress& first = Make("1", 1.0f);
    first.SetFinishPlace(1);
    DriverProgress& out = Make("E", 0.3f, true);
    DriverProgress& racing = Make("R", 0.8f);
    DriverProgress& second = Make("2", 1.0f);
    second.SetFinishPlace(2);
    EXPECT_EQ(out.FinishPlace(), DriverProgress::EliminatedPlace);
    EXPECT_EQ(racing.FinishPlace(), DriverProgress::NotFinishedPlace);
    std::vector<DriverProgress*> records = {&racing, &out, &second, &first};
    std::stable_sort(records.begin(), records.end(), [](const DriverProgress* a, const DriverProgress* b) {
        return DriverProgress::SortByFinishPlace(*a, *b) < 0;
    });
    EXPECT_EQ(Order(records), "12ER");
}

// SetPresetName only stores the text; Initialize splits it, so the preset must be set before. The
// second record has no bar in its text and gets another, non-empty name.
TEST_F(Records, APresetNameKeepsItsFlagAndOneWithoutSeparatorIsReplaced)
{
    DriverProgress& preset = world.CreateObject("Preset")->AddComponent<DriverProgress>();
    preset.SetPresetName("<sprite=12>|Nadia");
    preset.Initialize(false);
    EXPECT_EQ(preset.CountryFlag(), "<sprite=12>");
    EXPECT_EQ(preset.UserName(), "Nadia");
    EXPECT_EQ(preset.GetUserName(true), "<size=8.5><sprite=12></size>Nadia");
    EXPECT_EQ(preset.GetUserName(false), "<sprite=12> Nadia");

    DriverProgress& plain = world.CreateObject("Plain")->AddComponent<DriverProgress>();
    plain.SetPresetName("Nadia");
    plain.Initialize(false);
    EXPECT_NE(plain.UserName(), "Nadia");
    EXPECT_FALSE(plain.UserName().empty());
}

// Angle brackets, the bar, the control character and the outer spaces are dropped, while the text
// inside the tag stays. The name is static and shared with other tests, so it is put back at the
// end; EXPECT carries on after a mismatch, so that still happens.
TEST_F(Records, ThePlayersNameIsSanitisedBeforeAnyLabelShowsIt)
{
    const std::string saved = CodeBase::Data::UserGameData::UserName;
    CodeBase::Data::UserGameData::UserName = "  <color=red>Ann|a\x07 ";
    DriverProgress& player = world.CreateObject("Player")->AddComponent<DriverProgress>();
    player.Initialize(true);
    EXPECT_EQ(player.GetUserName(true), "color=redAnna");
    CodeBase::Data::UserGameData::UserName = saved;
}

// The first field only labels the case in the test output.
struct NameCase {
    const char* name;
    std::string in;
    std::string out;
};

class PlayerNames : public ::testing::TestWithParam<NameCase> { };

TEST_P(PlayerNames, AreBoundedAndSafe)
{
    EXPECT_EQ(DriverProgress::SanitizeName(GetParam().in), GetParam().out);
}

// Names are cut to 16 characters, not bytes: 17 two-byte letters lose just one. A broken lead byte
// is dropped but the valid bracket after it is kept. That literal is split before B so the hex
// escape does not swallow the letter. Whatever ends up empty becomes the default name.
INSTANTIATE_TEST_SUITE_P(Names, PlayerNames,
    ::testing::Values(NameCase{"Plain", "Skyler", "Skyler"},
        NameCase{"TooLong", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
        NameCase{"WideCharactersCountOnce", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                            "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
            "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
            "\xC3\xA9\xC3\xA9\xC3\xA9"},
        NameCase{"BrokenUtf8Dropped", "A\xC3\x28" "B\xFF", "A(B"},
        NameCase{"MarkupAndSeparator", "<b>x</b>|y", "bx/by"},
        NameCase{"ControlsAndNewlines", "a\nb\tc\x7F", "abc"},
        NameCase{"Empty", "", "Player 1"},
        NameCase{"OnlySpaces", "    ", "Player 1"},
        NameCase{"OnlyMarkup", "<>|", "Player 1"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

} // namespace
