/*
 * Feeds JSON texts to TrackPartLoader::Parse and checks either the returned part or the error it
 * throws. Tests of valid input read one dressed-up file and compare the fields one by one. Tests
 * of bad input run a table of texts, each paired with a piece of the message it must cause, and
 * fail if Parse returns or the piece is missing. Because reading stops at the first problem, a
 * table entry has to be valid up to the fault it is about. The tests share no state, and the
 * unknown-key test captures the log for itself.
 */
#include "track/TrackPartLoader.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"

namespace CodeBase::Logic::Track {
namespace {

// The road has to pass the chaining rules before anything else can be checked: the arcs of 90 and
// -90 degrees cancel, and the second one brings the bank back to 0 and the width factor back to 1.
TEST(TrackPartLoaderTest, ReadsEveryPartOfTheFormat)
{
    const TrackPartData part = TrackPartLoader::Parse("Track/Parts/Hairpin", R"({
        "kind": "race", "defaultOffset": false,
        "road": { "width": 18, "pointSpacing": 5, "sampleRate": 12, "tag": "road",
                  "segments": [ { "straight": 30 }, { "arc": 25, "angle": 90, "bank": 4, "width": 1.2 },
                                { "arc": 25, "angle": -90, "bank": 0, "width": 1 }, { "straight": 10, "rise": -2 } ],
                  "surface": { "blockLength": 2, "channels": [ { "name": "Deck", "from": 0, "to": 1 } ],
                               "material": { "name": "TrackRoadDark", "color": "#102030" } } },
        "collider": { "kind": "pieces", "slices": 6 },
        "gaps": [ [0.4, 0.5], { "from": 0.7, "to": 0.72 } ],
        "path": { "reserved": [ [5, 15] ] },
        "gate": { "at": 12 },
        "waypoints": { "spacing": 10, "points": [ { "index": 2, "customOffset": -1, "alternatives": [3] } ] },
        "curbs": [ { "side": "left" } ], "props": []
    })");
    // The part is named after the last segment of the path, not the whole of it.
    EXPECT_EQ(part.Name, "Hairpin");
    EXPECT_EQ(part.Kind, TrackPartKind::Race);
    EXPECT_FALSE(part.DefaultOffset);
    // An ASSERT, because the lines below dereference the road and would be undefined without one.
    ASSERT_TRUE(part.Road);
    EXPECT_FLOAT_EQ(part.Road->Width, 18.0f);
    // Stops the test on a wrong count, since segments 1 and 3 are indexed next.
    ASSERT_EQ(part.Road->Segments.size(), 4u);
    EXPECT_EQ(part.Road->Segments[1].Kind, RoadCourseStep::Shape::Arc);
    EXPECT_FLOAT_EQ(*part.Road->Segments[1].WidthFactor, 1.2f);
    EXPECT_FLOAT_EQ(part.Road->Segments[3].Rise, -2.0f);
    EXPECT_FALSE(part.Road->Segments[3].Bank.has_value()) << "an absent bank keeps the previous one";
    EXPECT_EQ(part.Road->Channels.at(0).Name, "Deck");
    EXPECT_EQ(part.Road->Material.Name, "TrackRoadDark");
    // Blue is the last pair of "#102030", so 48 / 255, or about 0.188; the tolerance covers float
    // rounding.
    EXPECT_NEAR(part.Road->Material.Color.b, 0x30 / 255.0f, 1e-6f);
    EXPECT_EQ(part.Collider.Kind, RoadColliderKind::Pieces);
    EXPECT_EQ(part.Collider.Slices, 6);
    ASSERT_EQ(part.Gaps.size(), 2u);
    // The second gap is written as an object with "from" and "to" while the first is a pair, so
    // this shows that both spellings are read.
    EXPECT_FLOAT_EQ(part.Gaps[1].To, 0.72f);
    // Reserved stretches are in metres and come through unscaled, whereas gaps are fractions.
    EXPECT_EQ(part.Reserved.at(0), (PathSegment{5.0f, 15.0f}));
    EXPECT_FLOAT_EQ(part.Gate->At, 12.0f);
    EXPECT_FLOAT_EQ(part.Waypoints->Spacing, 10.0f);
    EXPECT_EQ(part.Waypoints->Overrides.at(0).Alternatives, std::vector<int>{3});
    // Feature slots are kept as their JSON for the builders that read them.
    EXPECT_EQ(part.Features.at("curbs"), R"([{"side":"left"}])");
    // An empty slot is still recorded as "[]", and at() would throw if it had been dropped, so a
    // present but empty list stays distinct from an absent one.
    EXPECT_EQ(part.Features.at("props"), "[]");
}

// None of these files has a "collider" key, so the kinds seen here are the defaults that Part
// picks from the part kind and the presence of a road.
TEST(TrackPartLoaderTest, CollidersDefaultByKindAndAPartWithoutRoadHasNoPath)
{
    // A fragment without outer braces, placed behind a "kind" by joining strings. The left side of
    // each sum is a std::string because two raw character pointers cannot be added.
    const char* road = R"("road": { "segments": [ { "straight": 10 } ] })";
    EXPECT_EQ(TrackPartLoader::Parse("P", std::string(R"({"kind": "start", )") + road + "}").Collider.Kind,
        RoadColliderKind::Strip);
    EXPECT_EQ(TrackPartLoader::Parse("P", std::string(R"({"kind": "finish", )") + road + "}").Collider.Kind,
        RoadColliderKind::Pieces);
    // With no road there is nothing for a collider or path to follow, and neither counts as an
    // error as long as the file does not ask for a collider.
    const TrackPartData bare = TrackPartLoader::Parse("P", R"({"kind": "race"})");
    EXPECT_FALSE(bare.Road);
    EXPECT_EQ(bare.Collider.Kind, RoadColliderKind::None);
    EXPECT_FALSE(bare.HasPath);
}

TEST(TrackPartLoaderTest, MalformedFilesNameTheFieldAtFault)
{
    // The message is a fragment, found anywhere in what(), so the wording after it can change
    // without breaking the test. The case of 20000 m trips the length limit; the one of 9000 m
    // stays under it but needs 18000 points at 0.5 m spacing. A collider is refused without a
    // road, though the same text would be fine with one.
    const struct {
        const char* json;
        const char* message; // what() holds this
    } cases[] = {
        {"{ not json", "Track/Parts/Bad: the text is not valid JSON"},
        {"[1, 2]", "expected a JSON object, found array"},
        {R"({"kind": "bridge"})", "kind: expected \"start\", \"race\" or \"finish\""},
        {R"({"road": {"segments": []}})", "road.segments: the road has no segments"},
        {R"({"road": {"segments": [{"arc": 50, "angle": 90}]}})", "road.segments: the arcs turn 90 degrees"},
        {R"({"road": {"segments": [{"straight": 10, "arc": 5}]}})", "road.segments[0]: a segment is either"},
        {R"({"road": {"segments": [{"arc": 5}]}})", "road.segments[0].angle: an arc needs an angle"},
        {R"({"road": {"segments": [{"straight": "far"}]}})", "road.segments[0].straight: expected a number"},
        {R"({"road": {"width": -3, "segments": [{"straight": 10}]}})", "road.width: the road width must be above 0"},
        {R"({"road": {"segments": [{"straight": 10}]}, "gaps": [[0.5, 1.5]]})", "gaps[0]: gaps lie within 0..1"},
        {R"({"road": {"segments": [{"straight": 10}]}, "gate": {"at": -1}})", "gate.at: expected metres"},
        {R"({"collider": "pieces"})", "collider: a road collider needs a road"},
        {R"({"road": {"segments": [{"straight": 10}]}, "waypoints": {"points": [{"index": 0}]}})",
            "waypoints.points[0].index: waypoints are numbered from 1"},
        {R"({"road": {"segments": [{"straight": 1e300}]}})", "road.segments[0].straight: 1e+300 is out of range"},
        {R"({"road": {"segments": [{"straight": 20000}]}})", "road.segments: the road is longer than 10 km"},
        {R"({"road": {"pointSpacing": 0.5, "segments": [{"straight": 9000}]}})", "too long for its point spacing"},
    };
    for (const auto& c : cases) {
        try {
            // The returned part is dropped: reaching the next line at all means that the bad text
            // was accepted.
            TrackPartLoader::Parse("Track/Parts/Bad", c.json);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const Engine::AssetError& error) {
            // Prints the JSON and the real message on a mismatch, which is the one way to tell
            // which table entry failed.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.json << "\n  gave: " << error.what();
            // The resource path is also available on its own, apart from the message text.
            EXPECT_EQ(error.Path(), "Track/Parts/Bad");
        }
    }
}

// What a corrupt or hostile file can hold must come back as the loader's own
// error, never as another exception, an infinite value or a road too big
// to build.
TEST(TrackPartLoaderTest, HostileValuesAreRefusedWithTheLoadersError)
{
    // The shortest road that loads, for cases whose fault lies elsewhere in the file.
    const char* road = R"("road": {"segments": [{"straight": 10}]})";
    // Left without its closing brace on purpose; each case that uses it appends a comma, one more
    // key and the brace.
    const std::string withRoad = std::string("{") + road;
    // Adds up to only 60 m, far below the length limit, but each straight needs a point of its
    // own, which makes 6000 against a limit of 5000.
    std::string manyShortStraights;
    for (int i = 0; i < 6000; ++i)
        manyShortStraights += std::string(i ? "," : "") + R"({"straight": 0.01})";
    // The text is a std::string here because several cases are joined at run time, and a plain
    // pointer to such a temporary would dangle. 1e400 does not fit a double and is refused while
    // parsing. 1e300 does fit, but lies beyond the float range of about 3.4e38, so the field
    // readers refuse it. The two tiny arcs span about 52 m each, yet at 15 degrees a piece an
    // angle of 3e9 comes to 200 million points. The last two cases cover the whole road, one of
    // them with overlapping gaps.
    const struct {
        std::string json;
        const char* message;
    } cases[] = {
        {R"({"road": {"segments": [{"straight": 1e400}]}})", "not valid JSON"},
        {R"({"road": {"width": 1e300, "segments": [{"straight": 10}]}})", "road.width: 1e+300 is out of range"},
        {R"({"road": {"pointSpacing": 1e300, "segments": [{"straight": 10}]}})",
            "road.pointSpacing: 1e+300 is out of range"},
        {R"({"road": {"segments": [{"straight": 10}], "surface": {"blockLength": 1e300}}})",
            "road.surface.blockLength: 1e+300 is out of range"},
        {withRoad + R"(, "waypoints": {"spacing": 1e300}})", "waypoints.spacing: 1e+300 is out of range"},
        {withRoad + R"(, "gate": 1e300})", "gate: 1e+300 is out of range"},
        {withRoad + R"(, "gaps": [[0.2, 1e300]]})", "gaps[0]: 1e+300 is out of range"},
        {withRoad + R"(, "path": {"reserved": [[1e300, 2]]}})", "path.reserved[0]: 1e+300 is out of range"},
        {R"({"road": {"segments": [{"straight": 10}], "surface": {"material": {"color": [1e300, 0, 0]}}}})",
            "road.surface.material.color: a colour channel is not a finite number"},
        // Tiny radii turning round and round: a short road of millions of points.
        {R"({"road": {"segments": [{"arc": 0.000001, "angle": 3e9}, {"arc": 0.000001, "angle": -3e9}]}})",
            "road.segments: the road needs more than 5000 spline points"},
        {R"({"road": {"segments": [)" + manyShortStraights + "]}}",
            "road.segments: the road needs more than 5000 spline points"},
        // Gaps that leave nothing of the road would leave its surface
        // standing with no collision under it.
        {withRoad + R"(, "gaps": [[0, 1]]})", "gaps: the gaps leave no road"},
        {withRoad + R"(, "gaps": [[0, 0.6], [0.5, 1]]})", "gaps: the gaps leave no road"},
    };
    for (const auto& c : cases) {
        try {
            TrackPartLoader::Parse("Track/Parts/Bad", c.json);
            // Cut to 200 characters because the case with 6000 straights is over 100,000
            // characters long.
            ADD_FAILURE() << "accepted: " << c.json.substr(0, 200);
        } catch (const Engine::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.json.substr(0, 200) << "\n  gave: " << error.what();
        } catch (const std::exception& other) {
            ADD_FAILURE() << "not an asset error: " << other.what() << "\n  for: " << c.json.substr(0, 200);
        }
    }
}

// Covers the two ways to place a volume: by metres along the road, spanning its width, and by an
// offset in the part with a fixed size.
TEST(TrackPartLoaderTest, ReadsVolumesOnTheRoadAndInThePart)
{
    const TrackPartData part = TrackPartLoader::Parse("Track/Parts/Gate", R"({
        "road": { "segments": [ { "straight": 40 } ] },
        "volumes": [
            { "name": "FinishLine", "tag": "finish", "at": 10, "size": ["road", 6, 2], "margin": 2 },
            { "tag": "hard_block", "offset": [1, 2, 3], "size": [4, 5, 6], "trigger": false }
        ]
    })");
    // Both volumes are taken by reference below, so a wrong count has to end the test here.
    ASSERT_EQ(part.Volumes.size(), 2u);
    const PartVolumeData& line = part.Volumes[0];
    EXPECT_EQ(line.Name, "FinishLine");
    EXPECT_EQ(line.Tag, "finish");
    // Compared as an optional, so the check fails both for a wrong distance and for a missing one.
    EXPECT_EQ(line.At, std::optional<float>(10.0f));
    EXPECT_TRUE(line.SpansRoad);
    EXPECT_FLOAT_EQ(line.Margin, 2.0f);
    // Height and depth come from the second and third entries of ["road", 6, 2]; the width is left
    // out of the checks because the file gives none.
    EXPECT_FLOAT_EQ(line.Size.y, 6.0f);
    EXPECT_FLOAT_EQ(line.Size.z, 2.0f);
    // The file does not mention a trigger for this volume, so this is the default.
    EXPECT_TRUE(line.Trigger);
    const PartVolumeData& block = part.Volumes[1];
    EXPECT_EQ(block.Name, "hard_block") << "named after its tag when unnamed";
    // Empty and not 0, since 0 would mean the start of the road.
    EXPECT_FALSE(block.At);
    EXPECT_FALSE(block.SpansRoad);
    EXPECT_EQ(block.Offset, Engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(block.Size, Engine::Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_FALSE(block.Trigger);
}

// The road is 40 m long in all cases but the last, which has none in order to show that "at" is
// refused without one.
TEST(TrackPartLoaderTest, BadVolumesAreRefusedNamingTheField)
{
    // Ends right after the "volumes" key, so each case supplies the value and the closing brace.
    const std::string road = R"({"road": {"segments": [{"straight": 40}]}, "volumes": )";
    // Holds 257 entries, one over the limit. Every entry is valid by itself, which leaves the
    // count as the sole fault.
    std::string tooMany = "[";
    for (int i = 0; i < 257; ++i)
        tooMany += std::string(i ? "," : "") + R"({"tag": "coin", "size": [1, 1, 1]})";
    tooMany += "]";
    // A size of 5000 gets the same message as a size of 0, because one test guards both ends,
    // whereas 1e300 is refused earlier, when it is turned into a float. An "at" of 41 is well past
    // the centimetre of slack on the 40 m road. The margin of 1 is within its range and fails
    // because the volume has a fixed size.
    const struct {
        std::string json;
        const char* message;
    } cases[] = {
        {road + R"({}})", "volumes: expected an array of volumes"},
        {road + R"([5]})", "volumes[0]: expected a volume object"},
        {road + R"([{"size": [1, 1, 1]}]})", "volumes[0].tag: a volume needs a tag"},
        {road + R"([{"tag": "", "size": [1, 1, 1]}]})", "volumes[0].tag: a volume needs a tag"},
        {road + R"([{"tag": 3, "size": [1, 1, 1]}]})", "volumes[0].tag: expected a string"},
        {road + R"([{"tag": "coin"}]})", "volumes[0].size: expected [x, y, z]"},
        {road + R"([{"tag": "coin", "size": [1, 1]}]})", "volumes[0].size: expected [x, y, z]"},
        {road + R"([{"tag": "coin", "size": [1, "big", 1]}]})", "volumes[0].size: expected a number"},
        {road + R"([{"tag": "coin", "size": [1, 0, 1]}]})", "volumes[0].size: expected sizes above 0"},
        {road + R"([{"tag": "coin", "size": [1, -2, 1]}]})", "volumes[0].size: expected sizes above 0"},
        {road + R"([{"tag": "coin", "size": [5000, 1, 1]}]})", "volumes[0].size: expected sizes above 0"},
        {road + R"([{"tag": "coin", "size": [1e300, 1, 1]}]})", "volumes[0].size: 1e+300 is out of range"},
        {road + R"([{"tag": "coin", "size": ["road", 1, 1]}]})", "volumes[0].size: a volume across the road"},
        {road + R"([{"tag": "coin", "at": -1, "size": [1, 1, 1]}]})", "volumes[0].at: expected metres"},
        {road + R"([{"tag": "coin", "at": 41, "size": [1, 1, 1]}]})", "volumes[0].at: expected metres"},
        {road + R"([{"tag": "coin", "at": "end", "size": [1, 1, 1]}]})", "volumes[0].at: expected a number"},
        {road + R"([{"tag": "coin", "offset": [0, 1e300, 0], "size": [1, 1, 1]}]})",
            "volumes[0].offset: 1e+300 is out of range"},
        {road + R"([{"tag": "coin", "offset": [0, 20000, 0], "size": [1, 1, 1]}]})",
            "volumes[0].offset: expected offsets within 10 km"},
        {road + R"([{"tag": "coin", "at": 5, "size": ["road", 1, 1], "margin": -1}]})", "volumes[0].margin: expected"},
        {road + R"([{"tag": "coin", "size": [1, 1, 1], "margin": 1}]})", "volumes[0].margin: a margin widens"},
        {road + R"([{"tag": "coin", "size": [1, 1, 1], "trigger": "yes"}]})", "volumes[0].trigger: expected true"},
        {road + tooMany + "}", "volumes: more than 256 volumes"},
        {R"({"volumes": [{"tag": "finish", "at": 5, "size": [1, 1, 1]}]})", "volumes[0].at: metres along the road"},
    };
    for (const auto& c : cases) {
        try {
            TrackPartLoader::Parse("Track/Parts/Bad", c.json);
            // Shortened, since the list of 257 volumes would flood the output.
            ADD_FAILURE() << "accepted: " << c.json.substr(0, 200);
        } catch (const Engine::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.json.substr(0, 200) << "\n  gave: " << error.what();
        } catch (const std::exception& other) {
            ADD_FAILURE() << "not an asset error: " << other.what() << "\n  for: " << c.json.substr(0, 200);
        }
    }
}

// Misspelt keys sit at four depths: in a segment, at the top of the file, in a curve key and in a
// volume. Loading must go on past all of them.
TEST(TrackPartLoaderTest, UnknownKeysAreLoggedAndSkipped)
{
    // Has to exist before Parse runs, because the warnings are logged during the call.
    Engine::LogCapture log;
    const TrackPartData part = TrackPartLoader::Parse(
        "Track/Parts/Typo", R"({"road": {"segments": [{"straight": 10, "bnak": 3}]}, "gaate": 5,
                                  "curves": {"Ramp": [{"time": 0, "valeu": 1}]},
                                  "volumes": [{"tag": "coin", "size": [1, 1, 1], "trigegr": false}]})");
    EXPECT_TRUE(part.Road);
    // The log line has the same layout as an error message: resource path, field, then the
    // problem.
    EXPECT_TRUE(log.Contains("Track/Parts/Typo: road.segments[0].bnak: unknown key"));
    EXPECT_TRUE(log.Contains("Track/Parts/Typo: gaate: unknown key"));
    EXPECT_TRUE(log.Contains("Track/Parts/Typo: volumes[0].trigegr: unknown key"));
    EXPECT_TRUE(log.Contains("Track/Parts/Typo: curves.Ramp[0].valeu: unknown key"));
    // The curve is kept although the misspelling leaves its one key without a value.
    EXPECT_EQ(part.Curves.count("Ramp"), 1u);
    EXPECT_EQ(part.Volumes.size(), 1u);
}

// Reads the sections that dress a part, most entries using a different mix of given and omitted
// keys so that the defaults show as well.
TEST(TrackPartLoaderTest, ReadsSplinesLayersObjectsAndCoinSpawns)
{
    // The single gap from 0.5 to 0.6 leaves two stretches of the 100 m road, which is why there
    // are two stretch tags.
    const TrackPartData part = TrackPartLoader::Parse("Track/Parts/Dressed", R"({
        "road": { "tag": "road", "stretchTags": ["road", "finish_road"],
                  "segments": [ { "straight": 100 } ], "surface": { "material": { "color": "#aabbcc" } } },
        "gaps": [ [0.5, 0.6] ],
        "gate": { "at": 5, "active": false },
        "materials": { "Deck": { "name": "TrackRoadDark", "color": "#2c323c" }, "Paint": { "color": [1, 1, 1] } },
        "splines": [
            { "name": "Deck", "from": 10, "to": 40, "layers": [
                { "name": "Girder", "material": "Deck", "width": 1, "extraWidth": 3, "height": 2.6, "lift": -1.6 },
                { "name": "Lane", "material": "Paint", "width": 0, "extraWidth": 0.25, "side": 0.25, "dash": 0.5 } ] },
            { "name": "Barrier", "segments": [ { "straight": 30 }, { "arc": 40, "angle": 20 } ], "origin": [12, 0, 5],
              "fitsWidth": false, "solid": true, "tag": "hard_block", "active": false,
              "layers": [ { "material": "Deck", "width": 0, "extraWidth": 0.6, "height": 1.2 } ] }
        ],
        "objects": [
            { "name": "Sign", "at": 20, "offset": [14, 0, 0], "yaw": 90,
              "template": { "components": [ { "type": "TrackModel", "Shape": "Box" } ] } },
            { "prefab": "Track/Cone", "offset": [3, 0, 60], "active": false }
        ],
        "volumes": [ { "tag": "ramp_boost", "at": 40, "size": ["road", 3, 4], "active": false } ],
        "waypoints": { "free": [ { "at": 30, "offset": -4 }, { "at": 100 } ],
                       "points": [ { "index": 1, "alternatives": [2] } ] },
        "coinSpawns": [ 25, 80 ],
        "curves": { "RampProfile": [ { "time": 0, "value": 0 }, { "time": 1, "value": 3, "inTangent": 2 } ] }
    })");
    ASSERT_TRUE(part.Road);
    EXPECT_EQ(part.Road->StretchTags, (std::vector<std::string>{"road", "finish_road"}));
    // Red is the first pair of "#aabbcc", 170 / 255 or about 0.667.
    EXPECT_NEAR(part.Road->Material.Color.r, 0xaa / 255.0f, 1e-6f);
    EXPECT_FALSE(part.Gate->Active);
    EXPECT_FALSE(part.Volumes.at(0).Active);
    ASSERT_EQ(part.Materials.size(), 2u);
    // The key "Deck" is what spline layers refer to; the name in the entry may differ from it.
    EXPECT_EQ(part.Materials.at("Deck").Name, "TrackRoadDark");
    EXPECT_EQ(part.Materials.at("Paint").Name, "Paint") << "a material is named after its key by default";

    // Guards the references to both splines taken below.
    ASSERT_EQ(part.Splines.size(), 2u);
    const PartSplineData& deck = part.Splines[0];
    // This spline has no segments of its own, and that makes it run along the road between the
    // given metres.
    EXPECT_TRUE(deck.FollowsRoad);
    EXPECT_FLOAT_EQ(deck.From, 10.0f);
    EXPECT_EQ(deck.To, std::optional<float>(40.0f));
    ASSERT_EQ(deck.Layers.size(), 2u);
    EXPECT_FLOAT_EQ(deck.Layers[0].ExtraWidth, 3.0f);
    EXPECT_FLOAT_EQ(deck.Layers[0].Lift, -1.6f);
    EXPECT_FLOAT_EQ(deck.Layers[1].Dash, 0.5f);
    EXPECT_FLOAT_EQ(deck.Layers[1].Side, 0.25f);
    const PartSplineData& barrier = part.Splines[1];
    // Having its own segments sets it free of the road, so its place comes from the origin.
    EXPECT_FALSE(barrier.FollowsRoad);
    // The segments turn by 20 degrees in total, which a road would be refused for.
    EXPECT_EQ(barrier.Segments.size(), 2u) << "a spline of its own may end turned";
    EXPECT_EQ(barrier.Origin, Engine::Vector3(12.0f, 0.0f, 5.0f));
    EXPECT_FALSE(barrier.FitsWidth);
    EXPECT_TRUE(barrier.Solid);
    EXPECT_FALSE(barrier.Active);
    // The layer in the file has no name, so it gets the default one.
    EXPECT_EQ(barrier.Layers.at(0).Name, "Layer");

    ASSERT_EQ(part.Objects.size(), 2u);
    EXPECT_EQ(part.Objects[0].Name, "Sign");
    EXPECT_EQ(part.Objects[0].At, std::optional<float>(20.0f));
    EXPECT_FLOAT_EQ(part.Objects[0].Yaw, 90.0f);
    // The template is kept as text, so the test looks for a word inside it and does not depend on
    // how the rest is laid out.
    EXPECT_NE(part.Objects[0].Tree.find("TrackModel"), std::string::npos);
    // Unnamed objects are numbered from 1: this is index 1 in the list and therefore "Object 2".
    EXPECT_EQ(part.Objects[1].Name, "Object 2");
    // A prefab is stored as a small tree of the same kind as a template, holding just the
    // reference; its offset and active flag stay in fields of their own.
    EXPECT_EQ(part.Objects[1].Tree, R"({"prefab":"Track/Cone"})");
    EXPECT_FALSE(part.Objects[1].Active);
    EXPECT_EQ(part.CoinSpawns, (std::vector<float>{25.0f, 80.0f}));
    ASSERT_EQ(part.Waypoints->Free.size(), 2u);
    EXPECT_FLOAT_EQ(part.Waypoints->Free[0].Offset, -4.0f);
    // Exactly the road's length of 100 m, so this shows that the end of the road is still allowed.
    EXPECT_FLOAT_EQ(part.Waypoints->Free[1].At, 100.0f);
    ASSERT_TRUE(part.Curves.contains("RampProfile"));
    // Evaluated right at the times of the two keys, where the result is the key's own value
    // whatever the tangents between them do.
    EXPECT_FLOAT_EQ(part.Curves.at("RampProfile").Evaluate(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(part.Curves.at("RampProfile").Evaluate(0.0f), 0.0f);
}

// The same scheme as the other tables, for materials, splines, objects, coin spawns, curves and
// free waypoints, plus colours, stretch tags and the gate's flag.
TEST(TrackPartLoaderTest, BadAdditionsAreRefusedNamingTheField)
{
    // Ends in a comma, so each case adds its key and the closing brace. The road is 50 m long,
    // which puts distances of 60, 70 and 80 beyond its end.
    const std::string road = R"({"road": {"segments": [{"straight": 50}]}, )";
    // Adds a material for layers to name. Without it the cases on height, width, dash and offset
    // would stop at the unknown material and never reach their own fault.
    const std::string mats = road + R"("materials": {"Deck": {}}, )";
    // "#0x12ab" is seven characters long, just like a valid "#rrggbb", so a check of the length
    // alone would let it through. The free waypoint without "at" gets the message about the range,
    // because its fallback of -1 is out of range. Two waypoints at 20 fail on the second, since
    // each must lie further along than the last.
    const struct {
        std::string json;
        const char* message;
    } cases[] = {
        {R"({"road": {"segments": [{"straight": 5}], "surface": {"material": {"color": "#0x12ab"}}}})",
            "road.surface.material.color: '#0x12ab' is not a colour"},
        {R"({"road": {"segments": [{"straight": 5}], "stretchTags": "road"}})", "road.stretchTags: expected a list"},
        {R"({"road": {"segments": [{"straight": 5}], "stretchTags": ["road", ""]}})", "road.stretchTags[1]: expected"},
        {road + R"("gate": {"at": 5, "active": 1}})", "gate.active: expected true or false"},
        {road + R"("materials": []})", "materials: expected an object"},
        {road + R"("materials": {"Deck": {"color": "blue"}}})", "materials.Deck.color: 'blue' is not a colour"},
        {road + R"("splines": {}})", "splines: expected a list"},
        {road + R"("splines": [{"layers": []}]})", "splines[0].name: a spline needs a name"},
        {road + R"("splines": [{"name": "Road"}]})", "splines[0].name: \"Road\" is the part's own road"},
        {road + R"("splines": [{"name": "A"}, {"name": "A"}]})", "splines[1].name: another spline is named"},
        {road + R"("splines": [{"name": "A", "from": 30, "to": 20}]})", "splines[0]: expected 0 <= from < to"},
        {road + R"("splines": [{"name": "A", "to": 80}]})", "splines[0]: expected 0 <= from < to"},
        {R"({"splines": [{"name": "A"}]})", "splines[0]: a spline along the road needs a road"},
        {road + R"("splines": [{"name": "A", "segments": [{"arc": 0, "angle": 5}]}]})",
            "splines[0].segments: segment 0: an arc needs a radius above 0"},
        {road + R"("splines": [{"name": "A", "solid": true}]})", "splines[0].tag: a solid spline needs a tag"},
        {road + R"("splines": [{"name": "A", "solid": true, "tag": "hard_block"}]})",
            "splines[0].solid: a solid spline needs layers"},
        {road + R"("splines": [{"name": "A", "layers": [{"material": "Nope"}]}]})",
            "splines[0].layers[0].material: 'Nope' is not a key"},
        {mats + R"("splines": [{"name": "A", "layers": [{"material": "Deck", "height": 0}]}]})",
            "splines[0].layers[0].height: expected a height above 0"},
        {mats + R"("splines": [{"name": "A", "layers": [{"material": "Deck", "width": 0}]}]})",
            "splines[0].layers[0].width: a layer needs a width above 0"},
        {mats + R"("splines": [{"name": "A", "layers": [{"material": "Deck", "dash": 1.5}]}]})",
            "splines[0].layers[0].dash: expected a dash share"},
        {mats + R"("splines": [{"name": "A", "layers": [{"material": "Deck", "offset": 1e5}]}]})",
            "splines[0].layers[0]: expected sizes and offsets within 1000 m"},
        {road + R"("objects": [{"name": "X"}]})", "objects[0]: an object is either"},
        {road + R"("objects": [{"prefab": "A", "template": {}}]})", "objects[0]: an object is either"},
        {road + R"("objects": [{"template": []}]})", "objects[0].template: expected an object tree"},
        {road + R"("objects": [{"prefab": ""}]})", "objects[0].prefab: expected the resource path"},
        {road + R"("objects": [{"prefab": "A", "at": 60}]})", "objects[0].at: expected metres"},
        {R"({"objects": [{"prefab": "A", "at": 6}]})", "objects[0].at: metres along the road need a road"},
        {road + R"("coinSpawns": 5})", "coinSpawns: expected a list"},
        {road + R"("coinSpawns": [10, 70]})", "coinSpawns[1]: expected metres"},
        {R"({"coinSpawns": [1]})", "coinSpawns: metres along the road need a road"},
        {road + R"("curves": []})", "curves: expected an object of curves"},
        {road + R"("waypoints": {"free": []}})", "waypoints.free: expected a list"},
        {road + R"("waypoints": {"free": [{"offset": 2}]}})", "waypoints.free[0].at: expected metres"},
        {road + R"("waypoints": {"free": [{"at": 60}]}})", "waypoints.free[0].at: expected metres"},
        {road + R"("waypoints": {"free": [{"at": 20}, {"at": 20}]}})", "waypoints.free[1].at: free waypoints follow"},
        {road + R"("waypoints": {"free": [{"at": 20, "offset": 500}]}})", "waypoints.free[0].offset: expected at most"},
        {road + R"("curves": {"Ramp": []}})", "curves.Ramp: expected a list of keys"},
        {road + R"("curves": {"Ramp": [{"time": "x"}]}})", "curves.Ramp[0].time: expected a number"},
    };
    for (const auto& c : cases) {
        try {
            // Every case uses the same path, so a message can be matched on the field that follows
            // it.
            TrackPartLoader::Parse("Track/Parts/Bad", c.json);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const Engine::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.json << "\n  gave: " << error.what();
        } catch (const std::exception& other) {
            // Another exception type counts as a failure even if its text happens to fit the
            // expected message.
            ADD_FAILURE() << "not an asset error: " << other.what() << "\n  for: " << c.json;
        }
    }
}

} // namespace
} // namespace CodeBase::Logic::Track
