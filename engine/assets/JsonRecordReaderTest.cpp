/*
 * Checks that a bad field leaves its default in place and yields exactly the expected message. A
 * table of small JSON texts is run through ReadProbe, which reads them into a Probe, and the
 * result is compared with a predicate and a problem text. Two separate tests cover what the table
 * cannot: the paths given to nested records and list elements, and text that is refused as a whole
 * with AssetError.
 */
#include "engine/assets/detail/JsonRecordReader.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"

namespace Engine::detail {
namespace {

// A record with one field of each kind the reader knows, and their defaults.
struct Probe {
    float speed = 7.5f;
    float grip = 0.5f;
    int laps = 3;
    int seats = 2;
    bool open = false;
    std::string name = "stock";
    Engine::Color paint = Engine::Color::White();
};

// Grip and Seats have limits while Speed and Laps do not, so both forms of the range message can
// be tested. Done comes last; called earlier, it would report the fields still to be read.
void ReadProbe(JsonRecordReader& reader, Probe& probe)
{
    reader.Float("Speed", probe.speed);
    reader.Float("Grip", probe.grip, 0.0f, 1.0f);
    reader.Int("Laps", probe.laps);
    reader.Int("Seats", probe.seats, 1, 8);
    reader.Bool("Open", probe.open);
    reader.String("Name", probe.name);
    reader.Color("Paint", probe.paint);
    reader.Done();
}

// name also becomes the suffix of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores. holds is checked for clean and failing cases alike, since a
// failed read must leave the default.
struct RuleCase {
    const char* name;
    const char* json;
    std::function<bool(const Probe&)> holds; // what the record holds after reading
    const char* problem; // "" when the value reads cleanly
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const RuleCase& rule, std::ostream* out)
{
    *out << rule.name;
}

class ReaderRules : public ::testing::TestWithParam<RuleCase> { };

TEST_P(ReaderRules, ReadOrKeepTheDefaultAndSayWhy)
{
    const Json json = ParseRecordText("Test/Probe", GetParam().json);
    std::vector<std::string> problems;
    JsonRecordReader reader(json, "Test/Probe", problems);
    Probe probe;
    ReadProbe(reader, probe);
    EXPECT_TRUE(GetParam().holds(probe));
    if (std::string(GetParam().problem).empty()) {
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    } else {
        // ASSERT rather than EXPECT, because front() on an empty vector is undefined. Asking for
        // exactly one message also proves that a misread field is not reported a second time as
        // unknown.
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_EQ(problems.front(), GetParam().problem);
    }
}

// At namespace scope, so the lambdas in the table can use it without a capture and still convert
// to the same std::function type.
const Probe Defaults;

// The integer cases cover the different storage forms: 2147483648 arrives as unsigned, -2147483649
// as signed, 22.0 and 1e30 as floats. "#0x12ab" has seven characters, so it passes the length
// check and the hex parser itself has to refuse it.
INSTANTIATE_TEST_SUITE_P(JsonRecordReaderTest, ReaderRules,
    ::testing::Values(
        RuleCase{"MissingFieldKeepsTheDefault", "{}",
            [](const Probe& p) { return p.speed == Defaults.speed && p.laps == Defaults.laps && p.name == "stock"; },
            ""},
        RuleCase{"FloatReads", R"({"Speed": 12.25})", [](const Probe& p) { return p.speed == 12.25f; }, ""},
        RuleCase{"FloatPastTheFloatRange", R"({"Speed": 1e39})", [](const Probe& p) { return p.speed == 7.5f; },
            "Test/Probe.Speed: 1e+39 is out of range"},
        RuleCase{"NegativeFloatPastTheFloatRange", R"({"Speed": -1e300})",
            [](const Probe& p) { return p.speed == 7.5f; }, "Test/Probe.Speed: -1e+300 is out of range"},
        RuleCase{"FloatOutsideItsLimits", R"({"Grip": 1.5})", [](const Probe& p) { return p.grip == 0.5f; },
            "Test/Probe.Grip: 1.5 is out of range (0.0..1.0)"},
        RuleCase{"FloatWrongKind", R"({"Speed": "fast"})", [](const Probe& p) { return p.speed == 7.5f; },
            "Test/Probe.Speed: expected a number, found string"},
        RuleCase{"IntWrittenAsWholeFloat", R"({"Laps": 22.0})", [](const Probe& p) { return p.laps == 22; }, ""},
        RuleCase{"IntFraction", R"({"Laps": 2.5})", [](const Probe& p) { return p.laps == 3; },
            "Test/Probe.Laps: expected a whole number, found number"},
        RuleCase{"IntPastIntMax", R"({"Laps": 2147483648})", [](const Probe& p) { return p.laps == 3; },
            "Test/Probe.Laps: 2147483648 is out of range"},
        RuleCase{"IntPastIntMin", R"({"Laps": -2147483649})", [](const Probe& p) { return p.laps == 3; },
            "Test/Probe.Laps: -2147483649 is out of range"},
        RuleCase{"IntAtIntMin", R"({"Laps": -2147483648})", [](const Probe& p) { return p.laps == INT_MIN; }, ""},
        RuleCase{"HugeWholeFloatForAnInt", R"({"Laps": 1e30})", [](const Probe& p) { return p.laps == 3; },
            "Test/Probe.Laps: 1e+30 is out of range"},
        RuleCase{"IntOutsideItsLimits", R"({"Seats": 9})", [](const Probe& p) { return p.seats == 2; },
            "Test/Probe.Seats: 9 is out of range (1..8)"},
        RuleCase{"BoolWrongKind", R"({"Open": 1})", [](const Probe& p) { return !p.open; },
            "Test/Probe.Open: expected true or false, found number"},
        RuleCase{"StringWrongKind", R"({"Name": ["a"]})", [](const Probe& p) { return p.name == "stock"; },
            "Test/Probe.Name: expected a string, found array"},
        RuleCase{"ColourRRGGBB", R"({"Paint": "#FF0000"})",
            [](const Probe& p) { return p.paint == Engine::Color(1.0f, 0.0f, 0.0f, 1.0f); }, ""},
        RuleCase{"ColourRRGGBBAA", R"({"Paint": "#00FF0000"})",
            [](const Probe& p) { return p.paint == Engine::Color(0.0f, 1.0f, 0.0f, 0.0f); }, ""},
        RuleCase{"ColourChannels", R"({"Paint": [0, 0, 1]})",
            [](const Probe& p) { return p.paint == Engine::Color::Blue(); }, ""},
        RuleCase{"ColourWithAHexPrefix", R"({"Paint": "#0x12ab"})",
            [](const Probe& p) { return p.paint == Engine::Color::White(); },
            "Test/Probe.Paint: '#0x12ab' is not a colour (#RRGGBB or #RRGGBBAA)"},
        RuleCase{"ColourShortForm", R"({"Paint": "#F00"})",
            [](const Probe& p) { return p.paint == Engine::Color::White(); },
            "Test/Probe.Paint: '#F00' is not a colour (#RRGGBB or #RRGGBBAA)"},
        RuleCase{"ColourChannelPastTheFloatRange", R"({"Paint": [1e39, 0, 0]})",
            [](const Probe& p) { return p.paint == Engine::Color::White(); },
            "Test/Probe.Paint: a colour channel is not a finite number"},
        RuleCase{
            "UnknownField", R"({"Sped": 3})", [](const Probe&) { return true; }, "Test/Probe.Sped: unknown field"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Element 0 fails in Int, element 1 is not an object and does not reach the callback, and element
// 2 lacks Laps, which is silent, but has Lap, which is unknown. That makes two calls and three
// problems. They come in list order because Records finishes one nested reader before starting the
// next, and it calls Done for the callback.
TEST(JsonRecordReaderTest, NestedRecordsAndListsNameTheirPath)
{
    const Json json = ParseRecordText("Test/Garage", R"({"Cars": [{"Laps": "x"}, 4, {"Lap": 1}]})");
    std::vector<std::string> problems;
    JsonRecordReader reader(json, "Test/Garage", problems);
    int read = 0;
    reader.Records("Cars", [&read](JsonRecordReader& car) {
        int laps = 0;
        car.Int("Laps", laps);
        ++read;
    });
    reader.Done();
    EXPECT_EQ(read, 2);
    EXPECT_EQ(problems,
        (std::vector<std::string>{"Test/Garage.Cars[0].Laps: expected a whole number, found string",
            "Test/Garage.Cars[1]: expected an object, found number", "Test/Garage.Cars[2].Lap: unknown field"}));
}

TEST(JsonRecordReaderTest, TextThatIsNotARecordThrowsNamingThePath)
{
    EXPECT_THROW(ParseRecordText("Test/Broken", "{ \"a\": "), AssetError);
    // This is valid JSON, so it gets past the parser and is refused by the check for an object.
    EXPECT_THROW(ParseRecordText("Test/Broken", "[1, 2]"), AssetError);
    // JSON has no NaN or infinity, and a literal past the double range is
    // refused with the text rather than read as one.
    EXPECT_THROW(ParseRecordText("Test/Huge", R"({"Speed": 1e400})"), AssetError);
    EXPECT_THROW(ParseRecordText("Test/Deep", std::string(100, '[') + std::string(100, ']')), AssetError);
}

} // namespace
} // namespace Engine::detail
