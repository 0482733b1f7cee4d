/*
 * Runs TabsAvailabilityState over four fake tabs and checks which of them end up active for a
 * given car model and gift flag.
 */
#include <gtest/gtest.h>

#include "core/CarModelData.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "garage/TabsAvailabilityState.h"

namespace {

using CodeBase::Data::CarModelId;
using CodeBase::Garage::ShopTabId;

class FakeTab final : public Engine::Component, public CodeBase::Garage::IMenuTab {
public:
    ShopTabId id = ShopTabId::Cars;
    // Starts as true, so a false expectation proves that Deactivate was called.
    bool active = true;
    void Deactivate() override { active = false; }
    void Activate() override { active = true; }
    ShopTabId Id() const override { return id; }
};

struct AvailabilityCase {
    CarModelId model;
    bool gift;
    bool paint;
    bool parts;
};

class TabsForACar : public ::testing::TestWithParam<AvailabilityCase> { };

// Gift cars keep their own paint, motorbikes take no parts; cars and gifts
// are always open.
TEST_P(TabsForACar, OnlyTheTabsTheCarCanUseStayOpen)
{
    Engine::World world;
    Engine::Object* row = world.CreateObject("Tabs");
    FakeTab* tabs[4];
    for (int i = 0; i < 4; ++i) {
        tabs[i] = &world.CreateObject("Tab", row)->AddComponent<FakeTab>();
        // The expectations below depend on the enum's order: index 2 is checked as the parts tab
        // and index 3 as Paint.
        tabs[i]->id = static_cast<ShopTabId>(i);
    }
    // The tabs must exist before this point, because the state collects its children only once.
    auto& state = row->AddComponent<CodeBase::Garage::TabsAvailabilityState>();
    CodeBase::StaticData::CarModelData model;
    model.CarModel = GetParam().model;
    model.Gift = GetParam().gift;
    state.OnModelChanged(model);
    EXPECT_TRUE(tabs[0]->active);
    EXPECT_TRUE(tabs[1]->active);
    EXPECT_EQ(tabs[2]->active, GetParam().parts);
    EXPECT_EQ(tabs[3]->active, GetParam().paint);
    EXPECT_EQ(state.IsAvailable(ShopTabId::Paint), GetParam().paint);
}

// The four rows pair both gift values with both kinds of vehicle. The last, a gift motorbike,
// loses both tabs, which shows that the two rules work independently.
INSTANTIATE_TEST_SUITE_P(Cars, TabsForACar,
    ::testing::Values(AvailabilityCase{CarModelId::Corsair69, false, true, true},
        AvailabilityCase{CarModelId::HatchPup, true, false, true},
        AvailabilityCase{CarModelId::MotoSport, false, true, false},
        AvailabilityCase{CarModelId::MotoCustom, true, false, false}));

} // namespace
