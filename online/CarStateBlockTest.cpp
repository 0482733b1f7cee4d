/*
 * Checks the car state block from both sides: what the writers store must come back through the
 * readers, and damaged words must be refused. Block builds a valid block, which the tests read as
 * it is or after overwriting a single word, so that a refusal points to that word. The bad values
 * run through one parameterised test that picks the matching reader.
 */
#include "online/CarStateBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace CodeBase::Online {
namespace {

using Words = CarStateBlock::Words;

// None of the three writers is given race marks, so words 15 to 18 stay zero: still racing, not
// eliminated. Motion's default rotation is the identity, so w in word 6 is its only non-zero part.
Words Block(std::string_view name = "<sprite=7>|Mika")
{
    Words words{};
    CarStateBlock::Motion motion;
    motion.Position = {1, 2, 3};
    motion.Velocity = {0, 0, 20};
    motion.SimTime = 4.5f;
    CarStateBlock::WriteMotion(words, motion);
    CarStateBlock::WriteDriverName(words, name);
    CarStateBlock::WriteLook(words,
        Data::RemoteCarData(Data::CarModelId::Corsair, Data::CarColorId::Red, 2, Data::SpoilerId::Stock, 1, 3));
    return words;
}

TEST(CarStateBlockRoundTrip, MotionNameAndLookComeBackAsWritten)
{
    const Words words = Block();
    const auto motion = CarStateBlock::ReadMotion(words);
    ASSERT_TRUE(motion);
    EXPECT_EQ(motion->Position.z, 3.0f);
    EXPECT_EQ(motion->Velocity.z, 20.0f);
    EXPECT_EQ(motion->SimTime, 4.5f);
    const auto name = CarStateBlock::ReadDriverName(words);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Flag, 7);
    EXPECT_EQ(name->Name, "Mika");
    EXPECT_EQ(CarStateBlock::PresetName(*name), "<sprite=7>|Mika");
    const auto look = CarStateBlock::ReadLook(words);
    ASSERT_TRUE(look);
    EXPECT_EQ(look->ModelId(), Data::CarModelId::Corsair);
    EXPECT_EQ(look->BodyId(), 1);
}

TEST(CarStateBlockNames, FlagsAndSeparatorsFollowTheDriverNameString)
{
    struct Case {
        std::string_view input;
        int flag;
        std::string name;
        std::string preset;
    };
    // The first separator splits flag from name, so <sprite=12>|A|B gives flag 12 and the name
    // A|B. What remains of <sprite=abc> is no integer, so the flag is -1 and the preset text loses
    // the tag. An empty name is still valid.
    for (const Case& c : {Case{"Mika", -1, "Mika", "|Mika"}, Case{"|Mika", -1, "Mika", "|Mika"},
             Case{"<sprite=abc>|Mika", -1, "Mika", "|Mika"}, Case{"<sprite=12>|A|B", 12, "A|B", "<sprite=12>|A|B"},
             Case{"<sprite=3>|", 3, "", "<sprite=3>|"}}) {
        Words words = Block(c.input);
        const auto name = CarStateBlock::ReadDriverName(words);
        ASSERT_TRUE(name) << c.input;
        EXPECT_EQ(name->Flag, c.flag) << c.input;
        EXPECT_EQ(name->Name, c.name) << c.input;
        EXPECT_EQ(CarStateBlock::PresetName(*name), c.preset) << c.input;
    }
}

TEST(CarStateBlockNames, ALongNameArrivesCutToThirtyTwoCodePoints)
{
    // 41 code points in all, of which the first 32 are kept.
    const std::string longName = "|" + std::string(40, 'x') + "\xC3\xA9";
    const auto name = CarStateBlock::ReadDriverName(Block(longName));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Name, std::string(32, 'x'));
    // Each accented letter is two UTF-8 bytes but one code point, so this name fills three words.
    // The t also ends the hex escape before it, which a hex digit would have extended.
    const auto accented = CarStateBlock::ReadDriverName(Block("|\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(accented->Name, "\xC3\xA9t\xC3\xA9");
}

// What a hostile or broken peer may put in a block, and the reader that
// must refuse it.
struct HostileCase {
    const char* what;
    std::size_t word;
    // The raw word, so one table can hold float bit patterns, signed numbers and code points.
    std::uint32_t value;
    enum Reader { Motion, Name, Look, Marks } reader;
};

class HostileBlock : public testing::TestWithParam<HostileCase> { };

TEST_P(HostileBlock, IsRefusedByItsReader)
{
    const HostileCase& c = GetParam();
    Words words = Block();
    words[c.word] = c.value;
    switch (c.reader) {
    case HostileCase::Motion:
        EXPECT_FALSE(CarStateBlock::ReadMotion(words)) << c.what;
        break;
    case HostileCase::Name:
        EXPECT_FALSE(CarStateBlock::ReadDriverName(words)) << c.what;
        break;
    case HostileCase::Look:
        EXPECT_FALSE(CarStateBlock::ReadLook(words)) << c.what;
        break;
    case HostileCase::Marks:
        EXPECT_FALSE(CarStateBlock::ReadMarks(words)) << c.what;
        break;
    }
}

// As a word, infinity for example is 0x7F800000.
const std::uint32_t NaN = CarStateBlock::FloatWord(std::numeric_limits<float>::quiet_NaN());
const std::uint32_t Inf = CarStateBlock::FloatWord(std::numeric_limits<float>::infinity());

// Clearing word 6 gives a zero rotation only because Block leaves x, y and z at 0. The bad code
// points sit in words 20 to 22, among the four letters of Mika, so they fall within the stated
// name length. Read as signed integers, 0xFFFFFFFF is -1 and 0x80000000 is the lowest value.
INSTANTIATE_TEST_SUITE_P(Table, HostileBlock,
    testing::Values(HostileCase{"NaN position", 0, NaN, HostileCase::Motion},
        HostileCase{"infinite velocity", 8, Inf, HostileCase::Motion},
        HostileCase{"position far off any track", 2, CarStateBlock::FloatWord(1e9f), HostileCase::Motion},
        HostileCase{"zero rotation", 6, CarStateBlock::FloatWord(0.0f), HostileCase::Motion},
        HostileCase{"NaN sim time", 14, NaN, HostileCase::Motion},
        HostileCase{"negative sim time", 14, CarStateBlock::FloatWord(-1.0f), HostileCase::Motion},
        HostileCase{"NaN fever", 13, NaN, HostileCase::Motion},
        HostileCase{"name length 33", 19, 33, HostileCase::Name},
        HostileCase{"name length -1", 19, 0xFFFFFFFFu, HostileCase::Name},
        HostileCase{"surrogate code point", 20, 0xD800, HostileCase::Name},
        HostileCase{"control character", 21, 0x07, HostileCase::Name},
        HostileCase{"beyond U+10FFFF", 22, 0x110000, HostileCase::Name},
        HostileCase{"unknown model", 53, 9999, HostileCase::Look},
        HostileCase{"negative model", 53, 0xFFFFFFFFu, HostileCase::Look},
        HostileCase{"unknown colour", 54, 500, HostileCase::Look},
        HostileCase{"negative colour index", 55, 0xFFFFFFFFu, HostileCase::Look},
        HostileCase{"unknown spoiler", 56, 100000, HostileCase::Look},
        HostileCase{"huge body kit", 57, 1u << 30, HostileCase::Look},
        HostileCase{"elimination type 3", 18, 3, HostileCase::Marks},
        HostileCase{"out-of-race flag 2", 16, 2, HostileCase::Marks},
        HostileCase{"negative finish tick", 15, 0x80000000u, HostileCase::Marks}));

TEST(CarStateBlockLook, TheCatalogueCheckCanRefuseALookTheIdsAllow)
{
    const Words words = Block();
    // The look is the same in both calls, so only the callback's answer can change the result.
    EXPECT_FALSE(CarStateBlock::ReadLook(words, [](const Data::RemoteCarData&) { return false; }));
    EXPECT_TRUE(CarStateBlock::ReadLook(words, [](const Data::RemoteCarData&) { return true; }));
}

TEST(CarStateBlockMotion, AWrongSizedBlockIsRefusedAndARotationComesBackUnitLength)
{
    const std::vector<std::uint32_t> shortBlock(58, 0);
    EXPECT_FALSE(CarStateBlock::ReadMotion(shortBlock));
    Words words = Block();
    // With x, y and z at 0 the length is 1.2, and normalising gives 1.2 / 1.2 = 1; the tolerance
    // allows for rounding.
    words[6] = CarStateBlock::FloatWord(1.2f); // w slightly off unit length
    const auto motion = CarStateBlock::ReadMotion(words);
    ASSERT_TRUE(motion);
    EXPECT_NEAR(motion->Rotation.w, 1.0f, 1e-6f);
}

} // namespace
} // namespace CodeBase::Online
