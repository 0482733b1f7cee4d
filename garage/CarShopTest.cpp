/*
 * Runs the showroom against an in-memory player record and a small catalogue, then checks coins,
 * owned cars, the current car, saves and the events raised. Each test starts from SetUp, with
 * Corsair69 as the one owned and current car and an empty event list. Cars are chosen with
 * SelectModel before the call under test, since the car calls take no model; rims are named by
 * their id instead.
 */
#include <gtest/gtest.h>

#include <variant>

#include "core/PlayerProgress.h"
#include "core/RimPartData.h"
#include "core/testing/FakeStaticDataService.h"
#include "core/testing/InMemoryProgressService.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "garage/CarShop.h"

namespace {

using CodeBase::Data::CarModelId;
using CodeBase::Data::WheelRimId;
using CodeBase::Garage::CarShop;

// The showroom's purchases against a player record: what the buttons show
// is not what guards the coins, the showroom is.
class ShowroomPurchases : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Corsair69 is owned from the start, Hatch2 costs 1500 coins and Arrow7 comes from a
        // challenge, so Hatch2 is the one car here that coins can buy.
        staticData.AddModel(CarModelId::Corsair69).Obtain = CodeBase::StaticData::OwnedFromStart{};
        staticData.AddModel(CarModelId::Hatch2).Obtain = CodeBase::StaticData::CoinsPrice{1500};
        staticData.AddModel(CarModelId::Arrow7).Obtain = CodeBase::StaticData::ChallengeUnlock{};
        CodeBase::StaticData::RimPartData rims;
        rims.Id = WheelRimId::Hatch2;
        rims.UnlockMethod = CodeBase::Data::UnlockMethod::Coins;
        rims.UnlockValue = 800;
        staticData.Shop.Rims.push_back(rims);
        progress.progress.PlayerCars.emplace_back(CarModelId::Corsair69);
        progress.progress.CurrentModelId = CarModelId::Corsair69;
        shop = &world.CreateObject("CarShop")->AddComponent<CarShop>();
        shop->Construct(progress, staticData);
        // Both handlers write to one list, so a test can check the order of the two events as well
        // as their number.
        changes = shop->ModelChanged.Subscribe([this] { events.push_back("changed"); });
        purchased = shop->SelectedCarPurchased.Subscribe([this] { events.push_back("purchased"); });
    }
    CodeBase::Data::PlayerProgress& Player() { return progress.progress; }

    Engine::World world;
    CodeBase::Testing::FakeStaticDataService staticData;
    CodeBase::Testing::InMemoryProgressService progress;
    CarShop* shop = nullptr;
    std::vector<std::string> events;
    // Members are destroyed in reverse order, so the subscriptions go before the list their
    // handlers write to and the world that holds the shop.
    Engine::Subscription changes;
    Engine::Subscription purchased;
};

TEST_F(ShowroomPurchases, ACarForExactlyTheCoinsHeldIsBoughtMadeCurrentAndSavedOnce)
{
    Player().Money.Coins = 1500;
    shop->SelectModel(CarModelId::Hatch2);
    shop->PurchaseSelectedCar();
    EXPECT_EQ(Player().Money.Coins, 0);
    EXPECT_TRUE(Player().ModelExisted(CarModelId::Hatch2));
    EXPECT_EQ(Player().CurrentModelId, CarModelId::Hatch2);
    EXPECT_EQ(progress.saves, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "purchased"}));

    // With 5000 coins the balance cannot be the reason for the refusal; only ownership can.
    Player().Money.Coins = 5000;
    shop->PurchaseSelectedCar(); // a stale button on a car already bought
    EXPECT_EQ(Player().Money.Coins, 5000);
    EXPECT_EQ(Player().PlayerCars.size(), 2u);
}

TEST_F(ShowroomPurchases, OneCoinShortOrACarWonElsewhereBuysNothing)
{
    Player().Money.Coins = 1499;
    shop->SelectModel(CarModelId::Hatch2);
    shop->PurchaseSelectedCar();
    // Arrow7 has no coin price, so it is refused for how it is obtained, not for the balance.
    shop->SelectModel(CarModelId::Arrow7);
    shop->PurchaseSelectedCar();
    EXPECT_EQ(Player().Money.Coins, 1499);
    EXPECT_EQ(Player().PlayerCars.size(), 1u);
    EXPECT_EQ(progress.saves, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ShowroomPurchases, AnUnownedCarOnThePodiumNeverBecomesTheCurrentCar)
{
    shop->SelectModel(CarModelId::Hatch2);
    shop->SelectAsCurrentCar();
    EXPECT_EQ(Player().CurrentModelId, CarModelId::Corsair69);
    EXPECT_TRUE(events.empty());
}

TEST_F(ShowroomPurchases, RimsAreSoldOnceAndGoOnTheCurrentCar)
{
    Player().Money.Coins = 1000;
    EXPECT_TRUE(shop->PurchaseRims(WheelRimId::Hatch2));
    // 1000 coins less the price of 800 leaves 200. The rims go on Corsair69, the current car,
    // although their id is Hatch2.
    EXPECT_EQ(Player().Money.Coins, 200);
    EXPECT_EQ(Player().GetCurrentCarData().RimId, WheelRimId::Hatch2);
    // Refilled above the price, so neither refusal below can come from a lack of coins.
    Player().Money.Coins = 1000;
    EXPECT_FALSE(shop->PurchaseRims(WheelRimId::Hatch2)) << "owned already";
    EXPECT_FALSE(shop->PurchaseRims(WheelRimId::Vento458)) << "not in the shop";
    EXPECT_EQ(Player().Money.Coins, 1000);
    EXPECT_EQ(Player().OwnedItems.Rims.size(), 1u);
}

TEST_F(ShowroomPurchases, AGiftCarTakenTwiceIsOneCar)
{
    shop->SelectModel(CarModelId::Hatch2);
    shop->OwnGiftedCar();
    shop->OwnGiftedCar();
    // Corsair69 from SetUp plus one Hatch2; the second call adds no duplicate.
    EXPECT_EQ(Player().PlayerCars.size(), 2u);
    EXPECT_EQ(Player().CurrentModelId, CarModelId::Hatch2);
}

} // namespace
