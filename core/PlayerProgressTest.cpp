/*
 * Exercises the in-memory progress records without any storage. The PlayerProgress cases start
 * from one prepared record, change it through its methods and read the public fields back. Event
 * cases subscribe a lambda that writes down what it sees at the moment of the call, which pins the
 * order of field change and notification as well as the final values. The remaining cases cover
 * location levels, the gift meter, advert and checkpoint counters, and the copying of a car's
 * look.
 */
#include "core/PlayerProgress.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/AdProgress.h"
#include "core/GiftProgress.h"
#include "core/RaceProgress.h"
#include "core/RemoteCarData.h"

namespace CodeBase::Data {
namespace {

// The smallest record the tests can race with: one car, matching the default CurrentModelId, and a
// location entry at level 1. A default-built record has neither, so asking it for its current car
// throws.
PlayerProgress StarterRecord()
{
    PlayerProgress progress;
    progress.PlayerCars.emplace_back(CarModelId::Corsair69);
    progress.Location = LocationProgress::Create(1);
    return progress;
}

TEST(PlayerProgressTest, CurrentCarFallsBackToTheFirstOwnedCarWithoutChangingTheModel)
{
    PlayerProgress progress = StarterRecord();
    // Adding a car does not select it: CurrentModelId stays on Corsair69 until it is assigned.
    progress.AddCar(CarModelId::Van);
    EXPECT_EQ(progress.GetCurrentCarData().ModelId, CarModelId::Corsair69);

    progress.CurrentModelId = CarModelId::Van;
    EXPECT_EQ(progress.GetCurrentCarData().ModelId, CarModelId::Van);

    progress.CurrentModelId = CarModelId::Zenith; // not owned
    EXPECT_EQ(progress.GetCurrentCarData().ModelId, CarModelId::Corsair69);
    EXPECT_EQ(progress.CurrentModelId, CarModelId::Zenith);
    EXPECT_EQ(progress.GetCarData(CarModelId::Zenith), nullptr);
    EXPECT_FALSE(progress.ModelExisted(CarModelId::Zenith));

    // With no cars there is no first car to fall back to, so the lookup throws instead of
    // returning a reference to nothing.
    PlayerProgress empty;
    EXPECT_THROW(empty.GetCurrentCarData(), std::logic_error);
}

TEST(PlayerProgressTest, CarsStayAddressableWhileCarsAreAdded)
{
    PlayerProgress progress = StarterRecord();
    CarData& first = progress.GetCurrentCarData();
    // Id 14 is Corsair69, which is already owned, so that pass adds nothing; the other 39 append.
    // In a vector such growth would reallocate and leave the reference taken above dangling.
    for (int i = 0; i < 40; ++i)
        progress.AddCar(static_cast<CarModelId>(i));
    // Written through the old reference and read back through the container, so the check fails if
    // the car has moved.
    first.AddScores(5);
    EXPECT_EQ(progress.PlayerCars.front().Scores, 5);
}

TEST(PlayerProgressTest, EventsFireAfterTheFieldChanged)
{
    PlayerProgress progress = StarterRecord();
    std::vector<int> seen;

    // Records three things at the moment of the event: the id passed, the last car in the list and
    // the model still current.
    auto carAdded = progress.CarAdded.Subscribe([&](CarModelId id) {
        seen.push_back(static_cast<int>(id));
        seen.push_back(static_cast<int>(progress.PlayerCars.back().ModelId));
        seen.push_back(static_cast<int>(progress.CurrentModelId));
    });
    // Regent is 13 and Corsair69 is 14, so the expected 13, 13, 14 means the car is already in the
    // list while the old model is still selected.
    progress.OwnCar(CarModelId::Regent);
    // CarAdded comes from AddCar, before OwnCar switches the current model.
    EXPECT_EQ(seen, (std::vector<int>{13, 13, 14}));
    EXPECT_EQ(progress.CurrentModelId, CarModelId::Regent);

    seen.clear();
    // The current car is now the new Regent with no scores, so the handler sees 0 + 120 = 120,
    // then 120 + 30 = 150.
    auto scores = progress.GetCurrentCarData().ScoresChanged.Subscribe(
        [&] { seen.push_back(progress.GetCurrentCarData().Scores); });
    progress.AddCurrentCarScores(120);
    progress.AddCurrentCarScores(30);
    EXPECT_EQ(seen, (std::vector<int>{120, 150}));

    seen.clear();
    auto balance = progress.Money.BalanceChanged.Subscribe([&] { seen.push_back(progress.Money.Coins); });
    progress.Money.AddCoins(50);
    // The silent call raises nothing but still counts: 50 + 7 = 57, and 57 - 80 = -23. Two events
    // are therefore seen for three changes, and a negative balance cannot afford even a price of
    // 0.
    progress.Money.AddCoinsSilent(7);
    progress.Money.WithdrawCoins(80);
    EXPECT_EQ(seen, (std::vector<int>{50, -23}));
    EXPECT_FALSE(progress.Money.EnoughCoins(0));
}

TEST(PlayerProgressTest, ScoresKeepTheirBest)
{
    PlayerProgress progress = StarterRecord();
    progress.Scores = 300;
    progress.CheckBestScores();
    // Clears the running score alone. The later check compares 300 with 100 and keeps 300.
    progress.ResetScores();
    progress.Scores = 100;
    progress.CheckBestScores();
    EXPECT_EQ(progress.BestScores, 300);
    EXPECT_EQ(progress.Scores, 100);
}

// Counters an edited save brings near the int limit stay at the limit rather
// than wrapping into negative coins, levels or scores.
TEST(PlayerProgressTest, CountersStopAtTheIntLimitInsteadOfWrapping)
{
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    PlayerProgress progress = StarterRecord();

    progress.Money.Coins = Max - 5;
    progress.Money.AddCoins(100);
    EXPECT_EQ(progress.Money.Coins, Max);
    progress.Money.Coins = Min + 5;
    progress.Money.WithdrawCoins(100);
    EXPECT_EQ(progress.Money.Coins, Min);
    progress.Money.Coins = 10;
    // Subtracting a negative amount adds: 10 - Min would be 2147483658, above Max, so the upper
    // limit has to hold for withdrawals too.
    progress.Money.WithdrawCoins(Min);
    EXPECT_EQ(progress.Money.Coins, Max);

    progress.LevelId = Max;
    // NextLevel raises two separate counters, so both are put at the limit. Entry 0 is the
    // location StarterRecord created.
    progress.Location.All[0].Level = Max;
    progress.NextLevel();
    EXPECT_EQ(progress.LevelId, Max);
    EXPECT_EQ(progress.Location.All[0].Level, Max);

    progress.GetCurrentCarData().Scores = Max - 1;
    progress.AddCurrentCarScores(1000);
    EXPECT_EQ(progress.GetCurrentCarData().Scores, Max);
}

TEST(LocationProgressTest, NewRecordStartsInSkyCityAtItsLevel)
{
    const LocationProgress location = LocationProgress::Create(1);
    EXPECT_EQ(location.Current, LocationType::SkyCity);
    EXPECT_EQ(location.Level(), 1);
    EXPECT_EQ(location.HighestLevel(), 1);
}

TEST(LocationProgressTest, UnlockingTwiceKeepsOneEntryAndItsLevel)
{
    // SkyCity starts at 12 and Port at 1. One race in Port makes it 2, and the second unlock must
    // neither append another entry nor put Port back to 1. The highest level is then the larger of
    // 12 and 2.
    LocationProgress location = LocationProgress::Create(12);
    location.UnlockLocation(LocationType::Port, 1);
    location.SetCurrent(LocationType::Port);
    location.NextLevel();
    location.UnlockLocation(LocationType::Port, 1);

    ASSERT_EQ(location.All.size(), 2u);
    EXPECT_EQ(location.All[1], LocationLevel(LocationType::Port, 2));
    EXPECT_EQ(location.HighestLevel(), 12);
}

// The cached entry must follow a change of location: the level read before
// the switch belongs to SkyCity, the rise after it to Port.
TEST(LocationProgressTest, SwitchingLocationRaisesTheNewLocationsLevel)
{
    PlayerProgress progress = StarterRecord();
    progress.LevelId = 9;
    progress.Location = LocationProgress::Create(9);
    progress.Location.UnlockLocation(LocationType::Port, 1);
    // This read is needed as well as checked: it fills the cache with SkyCity's entry, so a switch
    // that failed to renew the cache would raise SkyCity to 10 instead of Port to 2.
    EXPECT_EQ(progress.Location.Level(), 9);

    progress.Location.SetCurrent(LocationType::Port);
    progress.NextLevel();

    EXPECT_EQ(progress.LevelId, 10);
    EXPECT_EQ(progress.Location.All[0], LocationLevel(LocationType::SkyCity, 9));
    EXPECT_EQ(progress.Location.All[1], LocationLevel(LocationType::Port, 2));
    EXPECT_EQ(progress.Location.Level(), 2);

    // Switching back must find SkyCity's own level again, untouched by the race in Port.
    progress.Location.SetCurrent(LocationType::SkyCity);
    EXPECT_EQ(progress.Location.Level(), 9);
}

TEST(LocationProgressTest, ACopyResolvesItsOwnEntry)
{
    LocationProgress original = LocationProgress::Create(4);
    EXPECT_EQ(original.Level(), 4); // fills the cache
    LocationProgress copy = original;
    // If the copy still pointed at the original's entry, this would raise the original to 5 and
    // leave the copy at 4.
    copy.NextLevel();
    EXPECT_EQ(copy.Level(), 5);
    EXPECT_EQ(original.Level(), 4);
}

TEST(LocationProgressTest, NoEntryForTheCurrentLocationIsAnInvalidOperation)
{
    LocationProgress location = LocationProgress::Create(3);
    // Selecting a location that was not unlocked is accepted; the failure comes when its level is
    // read or raised.
    location.SetCurrent(LocationType::Port);
    EXPECT_THROW(location.Level(), std::logic_error);
    EXPECT_THROW(location.NextLevel(), std::logic_error);
    // The highest level needs no current entry, so an empty record answers 0 instead of throwing.
    EXPECT_EQ(LocationProgress().HighestLevel(), 0);
}

TEST(GiftProgressTest, MeterStopsAtItsLimitAndResetsQuietly)
{
    GiftProgress gift;
    gift.Percent = 90;
    int changes = 0;
    // Starts at a value the meter does not take here, so a handler that never ran would show.
    int seenPercent = -1;
    auto subscription = gift.Changed.Subscribe([&] {
        ++changes;
        seenPercent = gift.Percent;
    });

    // 90 + 30 would be 120; the second argument caps it at 100, and the handler already sees the
    // capped value.
    gift.AddPercent(30, 100);
    EXPECT_EQ(gift.Percent, 100);
    EXPECT_EQ(seenPercent, 100);
    EXPECT_EQ(changes, 1);

    // Neither this reset nor recording a gift raises Changed, so the count stays at 1.
    gift.ResetPercent();
    gift.AddReceivedGift(CarModelId::ExoticRed);
    EXPECT_EQ(gift.Percent, 0);
    EXPECT_EQ(changes, 1);
}

TEST(AdProgressTest, CountsRacesUntilAnAdvertIsWatched)
{
    AdProgress ads;
    ads.CountRace();
    ads.CountRace();
    EXPECT_EQ(ads.RacesSinceAd, 2);
    ads.RegisterAd();
    EXPECT_EQ(ads.RacesSinceAd, AdProgress::NoRaces);
    ads.RememberStrategy("b");
    EXPECT_EQ(ads.StrategyId, "b");
}

TEST(RaceProgressTest, EnterCheckpointKeepsTheHighest)
{
    RaceProgress race;
    race.EnterCheckpoint(3);
    // The lower id arrives second on purpose: max(3, 2) leaves 3, and only Reset brings the value
    // down.
    race.EnterCheckpoint(2);
    EXPECT_EQ(race.CheckpointId(), 3);
    race.Reset();
    EXPECT_EQ(race.CheckpointId(), 0);
}

TEST(RemoteCarDataTest, RoundTripKeepsTheLookAndDropsTheRest)
{
    // Each field gets a value of its own, including the rims, upgrades and scores that must not
    // survive, so a field wrongly kept or dropped is visible.
    CarData car(CarModelId::Zeta350);
    car.ColorId = CarColorId::Custom;
    car.ColorIndex = 17;
    car.SpoilerId = SpoilerId::StockZeta350;
    car.BodyId = 3;
    car.RimColorIndex = 5;
    car.RimId = WheelRimId::Shop4;
    car.Performance = {2, 1, 3};
    car.Scores = 9000;

    const RemoteCarData look = RemoteCarData::From(car);
    const CarData copy = look.ToCarData();

    // The three plain ints are 17, 3 and 5, all different, so swapping two of them on the way
    // would fail this comparison.
    EXPECT_EQ(look, RemoteCarData(CarModelId::Zeta350, CarColorId::Custom, 17, SpoilerId::StockZeta350, 3, 5));
    EXPECT_EQ(copy.ModelId, CarModelId::Zeta350);
    EXPECT_EQ(copy.ColorId, CarColorId::Custom);
    EXPECT_EQ(copy.ColorIndex, 17);
    EXPECT_EQ(copy.SpoilerId, SpoilerId::StockZeta350);
    EXPECT_EQ(copy.BodyId, 3);
    EXPECT_EQ(copy.RimColorIndex, 5);
    EXPECT_EQ(copy.RimId, WheelRimId::Default);
    EXPECT_EQ(copy.Performance, CarPerformanceData{});
    EXPECT_EQ(copy.Scores, 0);
}

} // namespace
} // namespace CodeBase::Data
