/*
 * Checks the name hash, the salted draw and the profile built from both against fixed values.
 * Clients work the track out separately, so a change in the arithmetic, the salts or the pool
 * order would send them to different tracks; the pinned numbers catch that. The tests go up in
 * layers, from the hash through the draw to the whole profile.
 */
#include "online/RoomTrack.h"

#include <gtest/gtest.h>

#include "core/OnlineConfig.h"
#include "online/QuickMatchDraw.h"

namespace CodeBase::Online {
namespace {

using StaticData::QuickMatchPool;
using Data::LocationType;

TEST(RoomKey, MatchesThePublishedFnv1aVectors)
{
    // Over ASCII the UTF-16 code units are the bytes of the published vectors.
    EXPECT_EQ(RoomTrack::Fnv1a(""), 0x811C9DC5u);
    EXPECT_EQ(RoomTrack::Fnv1a("a"), 0xE40C292Cu);
    EXPECT_EQ(RoomTrack::Fnv1a("foobar"), 0xBF9CF968u);
}

TEST(RoomKey, ClearsBitThirtyOneAndGivesZeroForNoName)
{
    EXPECT_EQ(RoomTrack::KeyFrom(""), 0);
    // 0xE40C292C has bit 31 set, so the key is 0x640C292C and stays positive as a signed number.
    EXPECT_EQ(RoomTrack::KeyFrom("a"), static_cast<std::int32_t>(0xE40C292Cu & 0x7FFFFFFFu));
    EXPECT_EQ(RoomTrack::KeyFrom("foobar"), static_cast<std::int32_t>(0x3F9CF968u));
}

TEST(RoomKey, HashesUtf16CodeUnitsWithoutFoldingCase)
{
    EXPECT_NE(RoomTrack::KeyFrom("Room"), RoomTrack::KeyFrom("room"));
    // U+00E9 is one UTF-16 unit (two UTF-8 bytes); U+1F3C1 is a surrogate pair.
    std::uint32_t h = RoomTrack::KeyOffset;
    // Three rounds, not six: one for the accented letter and two for the surrogate pair, although
    // the string holds six UTF-8 bytes.
    for (std::uint32_t unit : {0xE9u, 0xD83Cu, 0xDFC1u}) {
        h ^= unit;
        h *= RoomTrack::KeyPrime;
    }
    EXPECT_EQ(RoomTrack::Fnv1a("\xC3\xA9\xF0\x9F\x8F\x81"), h);
}

TEST(QuickMatchDrawMix, GivesTheFixedWidthValuesEveryClientComputes)
{
    // Worked out with signed 64-bit wrap-around arithmetic independently.
    EXPECT_EQ(QuickMatchDraw::Mixed(0, QuickMatchDraw::TrackSalt), 560416095);
    EXPECT_EQ(QuickMatchDraw::Mixed(0, QuickMatchDraw::LocationSalt), 1235374294);
    EXPECT_EQ(QuickMatchDraw::Mixed(1, QuickMatchDraw::TrackSalt), 265655718);
    EXPECT_EQ(QuickMatchDraw::Mixed(12345, QuickMatchDraw::LocationSalt), 860268158);
    // This is the largest key KeyFrom can return, as bit 31 is cleared.
    EXPECT_EQ(QuickMatchDraw::Mixed(2147483647, QuickMatchDraw::TrackSalt), 673991256);
    EXPECT_EQ(QuickMatchDraw::Mixed(2147483647, QuickMatchDraw::LocationSalt), 843795418);
}

TEST(QuickMatchDrawTracks, SkipsBonusTracksOnlyWhenAsked)
{
    // The range runs from 24 to 31 with both ends included; the bonus tracks 25 and 30 drop out
    // because the last field is true.
    EXPECT_EQ(QuickMatchDraw::Tracks({LocationType::SkyCity, 1, 24, 31, true}), (std::vector<int>{24, 26, 27, 28, 29, 31}));
    EXPECT_EQ(QuickMatchDraw::Tracks({LocationType::Port, 1, 4, 6, false}), (std::vector<int>{4, 5, 6}));
    // A first level above the last gives an empty list, not an error.
    EXPECT_TRUE(QuickMatchDraw::Tracks({LocationType::Port, 1, 9, 3, false}).empty());
    // An empty range takes its first track, even a bonus one.
    EXPECT_EQ(QuickMatchDraw::Track({LocationType::Port, 1, 10, 3, true}, 77), 10);
}

TEST(QuickMatchDrawPool, NeverDrawsAZeroWeightPoolAndFailsWithoutWeight)
{
    // The weights add up to 2, so d is 0 or 1, and both values lie past the first pool's empty
    // share.
    const std::vector<QuickMatchPool> pools{
        {LocationType::SkyCity, 0, 26, 96, true}, {LocationType::Port, 2, 5, 99, false}};
    for (std::int32_t key : {0, 1, 12345, 2147483647})
        EXPECT_EQ(QuickMatchDraw::Pool(pools, key)->Location, LocationType::Port);
    // A total weight of zero leaves nothing to take a remainder by, so the draw answers with an
    // empty optional.
    EXPECT_FALSE(QuickMatchDraw::Pool({{LocationType::Port, 0, 5, 99, false}}, 5).has_value());
    EXPECT_FALSE(QuickMatchDraw::Pool({}, 5).has_value());
}

TEST(QuickMatchDrawPool, ThePoolOrderDecidesWhichPoolAKeySelects)
{
    // d = Mixed(key, 104729) modulo 4 is 2 for keys 0 and 12345 and 3 for key 1.
    const QuickMatchPool sky{LocationType::SkyCity, 3, 26, 96, true};
    const QuickMatchPool port{LocationType::Port, 1, 5, 99, false};
    // With sky first, d from 0 to 2 selects sky and 3 selects port.
    EXPECT_EQ(QuickMatchDraw::Pool({sky, port}, 0)->Location, LocationType::SkyCity);
    // With port first, 0 selects port and 1 to 3 select sky, so d = 2 gives sky in either order.
    EXPECT_EQ(QuickMatchDraw::Pool({port, sky}, 0)->Location, LocationType::SkyCity);
    // Mixed(12345, 104729) = 860268158, 2 modulo 4 as well; weights 1 then 3
    // put d = 2 past the first pool.
    EXPECT_EQ(QuickMatchDraw::Pool({port, sky}, 12345)->Location, LocationType::SkyCity);
    // Weights 3 then 1 with d = 3 (key 1: 1527277959 is 3 modulo 4) reach the second.
    EXPECT_EQ(QuickMatchDraw::Pool({sky, port}, 1)->Location, LocationType::Port);
    // Key 1 is the telling one: the same d = 3 now falls in sky's share.
    EXPECT_EQ(QuickMatchDraw::Pool({port, sky}, 1)->Location, LocationType::SkyCity);
}

TEST(RoomTrackProfile, TheSameNameGivesTheSameProfileFromTheShippedPools)
{
    StaticData::OnlineConfig config;
    config.RandomQuickMatchLocation = true;
    const auto profile = RoomTrack::Of("skyport-room-1", config);
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->Seed, 1336387557);
    EXPECT_EQ(profile->Location, LocationType::SkyCity);
    EXPECT_EQ(profile->Level, 77);
    EXPECT_EQ(RoomTrack::Of("skyport-room-1", config), profile);
    // An empty name is key 0, which is drawn like any other key and not refused.
    EXPECT_EQ(RoomTrack::Of("", config)->Level, 48);
}

TEST(RoomTrackProfile, AFixedLocationWithoutAPoolGivesNoProfile)
{
    StaticData::OnlineConfig config;
    config.QuickMatchLocation = LocationType::Port;
    EXPECT_EQ(RoomTrack::Of("Room", config)->Location, LocationType::Port);
    // The one pool left belongs to another location, so the fixed choice finds nothing.
    config.QuickMatchPools = {{LocationType::SkyCity, 3, 26, 96, true}};
    EXPECT_FALSE(RoomTrack::Of("Room", config).has_value());
    config.RandomQuickMatchLocation = true;
    config.QuickMatchPools = {{LocationType::SkyCity, 0, 26, 96, true}};
    EXPECT_FALSE(RoomTrack::Of("Room", config).has_value());
}

} // namespace
} // namespace CodeBase::Online
