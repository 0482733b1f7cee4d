/*
 * Feeds PickCarLook scripted draws and counts them to show when it stops.
 */
#include "trials/RivalCars.h"

#include <gtest/gtest.h>

#include <vector>

namespace CodeBase::Trials {
namespace {

using Data::CarModelId;

Data::RemoteCarData Look(CarModelId model)
{
    return Data::RemoteCarData(model, Data::CarColorId::Red, 0, Data::SpoilerId::None, 0, 0);
}

TEST(RivalCarsTest, AMotorbikeDrawIsPassedOverForTheNextCar)
{
    std::vector<CarModelId> draws = {CarModelId::MotoSport, CarModelId::MotoCyber, CarModelId::Van};
    // Serves as both index and draw count: 3 at the end shows that nothing was drawn after the
    // van.
    std::size_t next = 0;
    RivalCars cars([&] { return Look(draws[next++]); });
    const auto look = cars.PickCarLook();
    // Ends the test here if there is no look, before the optional is dereferenced.
    ASSERT_TRUE(look);
    EXPECT_EQ(look->ModelId(), CarModelId::Van);
    EXPECT_EQ(next, 3u);
}

TEST(RivalCarsTest, SixteenMotorbikesInARowGiveUp)
{
    int draws = 0;
    RivalCars cars([&] {
        ++draws;
        return Look(CarModelId::MotoCustom);
    });
    EXPECT_FALSE(cars.PickCarLook());
    EXPECT_EQ(draws, RivalCars::MaxAttempts);
    // Without a source there is no look either, and no exception.
    EXPECT_FALSE(RivalCars({}).PickCarLook());
}

} // namespace
} // namespace CodeBase::Trials
