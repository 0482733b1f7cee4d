// The gift meter's gifts, their unlock levels and the move to the next gift.
#include <gtest/gtest.h>

#include <limits>

#include "core/EngineLogService.h"
#include "core/PersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "core/SaveLoadService.h"
#include "engine/base/Log.h"
#include "core/testing/FakeStaticDataService.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "garage/GiftProgressService.h"

namespace {

using CodeBase::Data::CarModelId;
using CodeBase::Data::GiftStatus;

struct GiftFixture : ::testing::Test {
    Engine::MemoryPreferenceStore preferences;
    CodeBase::Services::Logging::EngineLogService log;
    CodeBase::Services::SaveLoad::SaveLoadService saveLoad{log, preferences};
    CodeBase::Testing::FakeStaticDataService staticData;
    CodeBase::Services::PersistentProgress::PersistentProgressService progress{saveLoad, staticData};
    CodeBase::Garage::GiftProgressService gifts{saveLoad, progress};
    CodeBase::StaticData::GiftsConfiguration config;

    GiftFixture()
    {
        staticData.AddModel(CarModelId::Corsair69);
        config.Gifts = {CarModelId::MotoSport, CarModelId::Zenith, CarModelId::Rotor7};
    }
};

TEST_F(GiftFixture, LockedGiftsUnlockAtEvenStepsFromTheMeter)
{
    progress.Load();
    progress.Progress().LevelId = 12;
    gifts.Load();
    gifts.Progress().Percent = 30;
    gifts.Initialize(config);
    const auto all = gifts.GetGifts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].LevelToUnlock, 19);
    EXPECT_EQ(all[1].LevelToUnlock, 29);
    EXPECT_EQ(all[2].LevelToUnlock, 39);
    ASSERT_TRUE(gifts.CurrentGiftId());
    EXPECT_EQ(*gifts.CurrentGiftId(), CarModelId::MotoSport);
}

TEST_F(GiftFixture, ReceivedGiftsAreSkippedAndAFullMeterStartsAgain)
{
    progress.Load();
    gifts.Load();
    gifts.Progress().ReceivedGifts = {CarModelId::MotoSport};
    gifts.Progress().Percent = 100;
    gifts.Initialize(config);
    // Received but not owned: not locked, so the next gift is current and
    // the full meter went back to 0.
    EXPECT_EQ(gifts.GetGifts()[0].Status, GiftStatus::Received);
    EXPECT_EQ(*gifts.CurrentGiftId(), CarModelId::Zenith);
    EXPECT_EQ(gifts.Progress().Percent, 0);

    // With every gift out of reach the meter keeps its value.
    gifts.Progress().ReceivedGifts = {CarModelId::MotoSport, CarModelId::Zenith, CarModelId::Rotor7};
    gifts.Progress().Percent = 100;
    gifts.Initialize(config);
    EXPECT_FALSE(gifts.LockedGiftExists());
    EXPECT_EQ(gifts.Progress().Percent, 100);
}

TEST_F(GiftFixture, AGiftConfiguredTwiceCountsOnce)
{
    progress.Load();
    gifts.Load();
    config.Gifts.push_back(CarModelId::Zenith);
    gifts.Initialize(config);
    EXPECT_EQ(gifts.GetGifts().size(), 3u);
}

TEST_F(GiftFixture, AStoredMeterOutsideItsRangeIsBroughtBack)
{
    // A damaged or edited save must not push the meter's sums past int.
    struct Case {
        int stored;
        int expected;
    };
    const Case cases[] = {{std::numeric_limits<int>::min(), 0}, {-5, 0}, {std::numeric_limits<int>::max(), 100}};
    for (const Case& c : cases) {
        progress.Load();
        progress.Progress().LevelId = 12;
        CodeBase::Data::GiftProgress stored;
        stored.Percent = c.stored;
        saveLoad.SaveGiftProgress(stored);
        gifts.Load();
        EXPECT_EQ(gifts.Progress().Percent, c.expected) << c.stored;
        gifts.Initialize(config);
        gifts.AddLevelProgress();
        EXPECT_GE(gifts.Progress().Percent, 0) << c.stored;
        EXPECT_LE(gifts.Progress().Percent, 100) << c.stored;
        for (const auto& gift : gifts.GetGifts())
            EXPECT_GE(gift.LevelToUnlock, 12) << c.stored;
    }

    // A record at the very last level: the unlock levels stop at the end
    // rather than wrapping round to negative ones.
    progress.Progress().LevelId = std::numeric_limits<int>::max() - 1;
    gifts.Initialize(config);
    for (const auto& gift : gifts.GetGifts())
        EXPECT_GE(gift.LevelToUnlock, progress.Progress().LevelId);
}

} // namespace

namespace {

// The meter's steps: 10 a won race, 30 a video, never past 100, and every
// step announced even at the top.
TEST_F(GiftFixture, WinsAndVideosFillTheMeterUpToItsTop)
{
    progress.Load();
    gifts.Load();
    gifts.Initialize(config);
    int announced = 0;
    auto changed = gifts.Progress().Changed.Subscribe([&announced] { ++announced; });
    gifts.AddLevelProgress();
    EXPECT_EQ(gifts.Progress().Percent, 10);
    gifts.AddExtraProgress();
    EXPECT_EQ(gifts.Progress().Percent, 40);
    gifts.Progress().Percent = 95;
    gifts.AddLevelProgress();
    EXPECT_EQ(gifts.Progress().Percent, 100);
    gifts.AddExtraProgress();
    EXPECT_EQ(gifts.Progress().Percent, 100);
    EXPECT_EQ(announced, 4);
}

// A meter step of 0 would never fill the meter and divides the unlock
// levels by zero: it is a configuration fault, logged, and the usual step
// is used.
TEST_F(GiftFixture, AZeroMeterStepIsLoggedAndTheUsualStepUsed)
{
    Engine::LogCapture log;
    progress.Load();
    gifts.Load();
    config.PercentPerLevel = 0;
    gifts.Initialize(config);
    EXPECT_TRUE(log.Contains("PercentPerLevel must be positive"));
    gifts.AddLevelProgress();
    EXPECT_EQ(gifts.Progress().Percent, 10);
}

// Locked, then received when the meter is full, then owned once the car is
// taken; the received gift is saved at once.
TEST_F(GiftFixture, AGiftMovesFromLockedToReceivedToOwned)
{
    progress.Load();
    gifts.Load();
    gifts.Initialize(config);
    gifts.Progress().Percent = 100;
    gifts.ReceiveCurrentGift();
    EXPECT_EQ(gifts.GetGifts()[0].Status, GiftStatus::Received);
    EXPECT_NE(preferences.GetString("gift").find("\"ReceivedGifts\":[22]"), std::string::npos)
        << preferences.GetString("gift");
    gifts.ReceiveCurrentGift();
    EXPECT_EQ(gifts.Progress().ReceivedGifts.size(), 1u) << "received once";
    gifts.OwnCurrentGift();
    EXPECT_EQ(gifts.GetGifts()[0].Status, GiftStatus::Owned);
    EXPECT_TRUE(progress.Progress().ModelExisted(CarModelId::MotoSport));
    EXPECT_EQ(progress.Progress().CurrentModelId, CarModelId::MotoSport);
    gifts.UpdateCurrentGift();
    EXPECT_EQ(*gifts.CurrentGiftId(), CarModelId::Zenith);
    EXPECT_EQ(gifts.Progress().Percent, 0);
}

} // namespace
