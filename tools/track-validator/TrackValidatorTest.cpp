/*
 * Runs the validator end to end against small data folders and compares its report text. The
 * fixture writes the part templates to a temporary folder, Record adds a plan that names them, and
 * Run builds a new validator, keeps its failure count in the fixture and returns the report. A
 * test must therefore write its files before Run and read the count after it. The Port test uses a
 * fixture folder instead, and the race list test needs no folder.
 */
#include "tools/track-validator/TrackValidator.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/testing/TempDataFolder.h"
#include "engine/base/Log.h"

namespace CodeBase::Tools {
namespace {

using Data::LocationType;

// A data folder with a track record over a few parts and the parts themselves.
class TrackValidatorTest : public ::testing::Test {
protected:
    // The gate stands 90 m along a 120 m road, so 30 m of the start part lie beyond it. The case
    // of a start part without its gate uses this same road with no gate entry.
    static constexpr const char* Start
        = R"({ "kind": "start", "road": { "width": 20, "segments": [ { "straight": 120 } ] },
        "gate": { "at": 90 } })";
    // The volume's tag is what the validator looks for on the finish part.
    // AFinishWithoutItsVolumeAndShortArraysAreFailures overwrites this file with one that has no
    // volumes.
    static constexpr const char* Finish = R"({ "kind": "finish",
        "road": { "width": 20, "tag": "finish_road", "segments": [ { "straight": 80 } ] },
        "volumes": [ { "tag": "finish", "at": 10, "size": ["road", 6, 2], "margin": 2 } ] })";
    static constexpr const char* Straight = R"({ "kind": "race",
        "road": { "width": 20, "segments": [ { "straight": 150 } ] } })";

    // These three parts are the sound baseline. A test that needs a fault overwrites one of them
    // or adds another part before it calls Run.
    TrackValidatorTest()
    {
        folder.Write("Track/Parts/Start.json", Start);
        folder.Write("Track/Parts/Finish.json", Finish);
        folder.Write("Track/Parts/Straight.json", Straight);
        Engine::Log::SetStderrEnabled(false); // the validator collects what the game code logs
    }
    // The switch is shared by the whole process, so it is turned back on here for tests that run
    // after this fixture.
    ~TrackValidatorTest() override { Engine::Log::SetStderrEnabled(true); }

    // A SkyCity plan whose every array names the part `race`.
    void Record(const std::string& race, const std::string& start = "Track/Parts/Start")
    {
        // Nine entries are enough for the longest minimum tested below, the nine templates of
        // SuperEasy. With one part in every slot, it does not matter which entry a race picks.
        std::string array = "[";
        for (int i = 0; i < 9; ++i)
            array += std::string(i ? ", " : "") + "\"" + race + "\"";
        array += "]";
        folder.Write("StaticData/World/TrackStaticData.json",
            R"({ "SkyCity": { "StartPart": ")" + start + R"(", "FinishPart": "Track/Parts/Finish", "SuperEasy": )"
                + array + R"(, "Easy": )" + array + R"(, "Medium": )" + array + R"(, "Hard": )" + array
                + R"(, "BonusPlatform": )" + array + R"(, "BonusLong": )" + array
                + R"( }, "Port": { "Generator": {} } })");
    }

    // Locations is replaced because its default also holds Port, and Record gives Port just an
    // empty generator. The count goes to the fixture's failures, so a second call overwrites the
    // first result.
    std::string Run(std::vector<int> races)
    {
        TrackValidatorOptions options;
        options.DataDir = folder.Root();
        options.Races = std::move(races);
        options.Locations = {LocationType::SkyCity};
        TrackValidator validator(options);
        std::ostringstream out;
        failures = validator.Run(out);
        return out.str();
    }

    Testing::TempDataFolder folder;
    int failures = 0;
};

TEST_F(TrackValidatorTest, SoundPartsPassAndTheSummarySaysWhatWasBuilt)
{
    Record("Track/Parts/Straight");
    // Several race numbers go through one validator, and the summary must repeat them in the order
    // given. The expected text stops before the median build time, which differs from run to run.
    const std::string out = Run({1, 5, 15, 21});
    EXPECT_EQ(failures, 0) << out;
    EXPECT_NE(out.find("track-validator: 4 races checked (SkyCity, races 1,5,15,21), 0 failures; median build "),
        std::string::npos)
        << out;
}

TEST_F(TrackValidatorTest, AMissingTemplateIsAFailureOfEveryRaceThatNamesIt)
{
    Record("Track/Parts/Nowhere");
    const std::string out = Run({1, 2});
    // Two races make two failures, one each, although every array of the plan names the missing
    // part nine times. The summary counts templates instead of races, so the same fault appears
    // there as 1.
    EXPECT_EQ(failures, 2) << out;
    EXPECT_NE(out.find("SkyCity race 1 part 1 'Track/Parts/Nowhere': no track part at 'Track/Parts/Nowhere'\n"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("SkyCity race 2 part 1 'Track/Parts/Nowhere'"), std::string::npos) << out;
    EXPECT_NE(out.find("2 failures (1 templates missing or broken)"), std::string::npos) << out;
}

TEST_F(TrackValidatorTest, ContentFaultsAreNamedByRaceAndPart)
{
    struct Case {
        const char* what;
        const char* part; // the race part's template
        // When true, the plan takes the gateless start and the sound straight, and Bad.json is
        // written but not named by the plan.
        bool gatelessStart;
        std::string expected;
    };
    // The numbers follow from the templates. The dip is 8 m deep at 100 m in, so the reported
    // point at 76.5 m is on the way down, not the bottom. Without a collider, 40 points miss over
    // 60 m, one per 1.5 m, the first about half a step in. The reserved stretch runs from 10 to
    // 300, which is 290 m and more than twice the closest spacing of 130 m.
    const Case cases[] = {
        {"a part dipping below the fall limit",
            R"({ "road": { "width": 20, "segments": [ { "straight": 40 }, { "straight": 60, "rise": -8 },
                 { "straight": 60, "rise": 8 } ] } })",
            false, "SkyCity race 11 part 1 'Track/Parts/Bad': its road 76.5 m in lies 5.2 m below the finish"},
        {"a part without collision",
            R"({ "road": { "width": 20, "segments": [ { "straight": 60 } ] }, "collider": "none" })", false,
            "SkyCity race 11 part 1 'Track/Parts/Bad': no road under the centre line 0.8 m in (and at 39 more points)"},
        {"a start part in the middle", Start, false,
            "SkyCity race 11 part 1 'Track/Parts/Bad': a start part where the race part belongs"},
        {"a start part without its gate", Straight, true,
            "SkyCity race 11 part 0 'Track/Parts/Gateless': the start part has no race gate"},
        {"a reserved stretch too long for checkpoints",
            R"({ "road": { "width": 20, "segments": [ { "straight": 400 } ] }, "path": { "reserved": [[10, 300]] } })",
            false, "SkyCity race 11: a reserved stretch of 290.0 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The path stays the same from case to case while the content changes, so the expected
        // lines can match only if each run reads the template again.
        folder.Write("Track/Parts/Bad.json", c.part);
        folder.Write("Track/Parts/Gateless.json",
            R"({ "kind": "start", "road": { "width": 20, "segments": [ { "straight": 120 } ] } })");
        Record(c.gatelessStart ? "Track/Parts/Straight" : "Track/Parts/Bad",
            c.gatelessStart ? "Track/Parts/Gateless" : "Track/Parts/Start");
        const std::string out = Run({11});
        // One fault may break several checks at once, so the count has only a lower bound and the
        // expected line decides the case.
        EXPECT_GE(failures, 1);
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    }
}

TEST_F(TrackValidatorTest, ARouteShortOfTheFinishAndAStalledCheckpointPlacementAreOneLineEach)
{
    // The finish road's only waypoint 50 m along its 80 m: the route ends 30 m
    // from the road's end and 50 m from the finish part's origin.
    folder.Write("Track/Parts/Finish.json", R"({ "kind": "finish",
        "road": { "width": 20, "tag": "finish_road", "segments": [ { "straight": 80 } ] },
        "waypoints": { "free": [ { "at": 50 } ] },
        "volumes": [ { "tag": "finish", "at": 10, "size": ["road", 6, 2], "margin": 2 } ] })");
    // The reserved stretch is 590 m long, more than twice 130 m and more than twice 180 m, so both
    // spacings must show up in the placement line. A stretch of 290 m would exceed only the first
    // limit, 260 m.
    folder.Write("Track/Parts/Reserved.json",
        R"({ "road": { "width": 20, "segments": [ { "straight": 700 } ] }, "waypoints": {},
            "path": { "reserved": [[10, 600]] } })");
    Record("Track/Parts/Reserved");
    const std::string out = Run({1, 11});
    // The leading colon ends the race number, so the search for race 1 cannot be satisfied by the
    // line of race 11.
    const std::string route = ": the computer drivers' route from the start gate does not reach the finish";
    EXPECT_NE(out.find("SkyCity race 1" + route), std::string::npos) << out;
    EXPECT_NE(out.find("SkyCity race 11" + route), std::string::npos) << out;
    // Race 1 places no checkpoints; race 11 does, at every spacing.
    const std::string placement = "checkpoint placement at a spacing of 130 m and 180 m had to jump past a reserved "
                                  "stretch twice the spacing long";
    EXPECT_EQ(out.find("SkyCity race 1: " + placement), std::string::npos) << out;
    EXPECT_NE(out.find("SkyCity race 11: " + placement), std::string::npos) << out;
    // The first and last match coincide when the text occurs once. They would also coincide if it
    // were absent, which the check above rules out.
    EXPECT_EQ(out.find(placement), out.rfind(placement)) << "one line, naming both spacings";
}

TEST_F(TrackValidatorTest, AFinishWithoutItsVolumeAndShortArraysAreFailures)
{
    // The record is written by hand because Record would fill every array. SuperEasy gets one
    // template and the other arrays are left out, which must count as zero templates. The plan
    // failures carry no race number, and race 1 must still be built and checked after them, since
    // its finish part is expected in the report too.
    folder.Write("Track/Parts/Finish.json",
        R"({ "kind": "finish", "road": { "width": 20, "segments": [ { "straight": 80 } ] } })");
    folder.Write("StaticData/World/TrackStaticData.json", R"({ "SkyCity": { "StartPart": "Track/Parts/Start",
        "FinishPart": "Track/Parts/Finish", "SuperEasy": ["Track/Parts/Straight"] }, "Port": { "Generator": {} } })");
    const std::string out = Run({1});
    EXPECT_NE(out.find("SkyCity plan: SuperEasy has 1 templates, needs at least 9"), std::string::npos) << out;
    EXPECT_NE(out.find("SkyCity plan: BonusLong has 0 templates, needs at least 1"), std::string::npos) << out;
    EXPECT_NE(out.find("SkyCity race 1 part 2 'Track/Parts/Finish': the finish part has no \"finish\" trigger"),
        std::string::npos)
        << out;
}

// Race 9 and race 10 sit on either side of the limit from which draws are printed. The exact
// strings hold only while a race number gives the same draw on every run with this fixture data.
TEST_F(TrackValidatorTest, PortRacesFromTenPrintTheirDraws)
{
    TrackValidatorOptions options;
    options.DataDir = SKYPORT_FIXTURE_DIR;
    options.Races = {9, 10, 12};
    options.Locations = {LocationType::Port};
    std::ostringstream out;
    EXPECT_EQ(TrackValidator(options).Run(out), 0) << out.str();
    EXPECT_EQ(out.str().find("Race: 9:"), std::string::npos);
    EXPECT_NE(out.str().find("Race: 10: |  Hard_1 | Hard_0 | Medium_3 |\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Race: 12: |  Hard_0 | Medium_5 | Easy_0 |\n"), std::string::npos) << out.str();
}

TEST(TrackValidatorRacesTest, RaceListsAreRangesAndNumbers)
{
    // Ranges include both ends, so 3-5 gives three races and 1-300 gives 300.
    EXPECT_EQ(TrackValidator::ParseRaces("3-5,9"), (std::vector<int>{3, 4, 5, 9}));
    EXPECT_EQ(TrackValidator::ParseRaces("12"), std::vector<int>{12});
    EXPECT_EQ(TrackValidator::ParseRaces("1-300")->size(), 300u);
    // These cover empty text, a race below 1, backward ranges, a missing end, letters, and empty
    // items in the middle or at the end. The last one starts a backward range at the largest
    // 32-bit int.
    for (const char* bad : {"", "0", "5-3", "1-", "a", "1,,2", "1,", "-4", "2147483647-1"})
        EXPECT_FALSE(TrackValidator::ParseRaces(bad).has_value()) << bad;
}

} // namespace
} // namespace CodeBase::Tools
