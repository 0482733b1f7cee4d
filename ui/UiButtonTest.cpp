/*
 * Checks that buttons pass a press on the right number of times and that text keys cover places
 * outside the podium. The button tests press the toolkit button and count what arrives at the
 * component beside it, with no screen or renderer involved.
 */
#include "ui/UiButton.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "ui/GameTextKeys.h"
#include "ui/LabeledButton.h"
#include "ui/ProgressBar.h"

namespace {

using namespace CodeBase::UI;

class BuyButton final : public UiButton {
public:
    // A garage button may be constructed before its object ever woke.
    void Construct() { FetchComponents(); }
    int clicks = 0;

protected:
    void OnButtonClick() override { ++clicks; }
};

TEST(Buttons, ABaseButtonConstructedBeforeItWokeGetsOneCallPerClick)
{
    Engine::World world;
    Engine::Object* object = world.CreateObject("Buy");
    // Keeps the object asleep, so that Construct reaches FetchComponents before Awake does.
    object->SetActive(false);
    auto& button = object->AddComponent<Engine::Button>();
    auto& buy = object->AddComponent<BuyButton>();
    buy.Construct();
    object->SetActive(true);
    button.Press();
    // If both Construct and the later waking had subscribed, one press would count 2.
    EXPECT_EQ(buy.clicks, 1);
}

TEST(Buttons, ALabeledButtonIgnoresClicksWithoutACallbackAndKeepsOnlyTheLastOne)
{
    Engine::World world;
    Engine::Object* object = world.CreateObject("Unlock");
    auto& button = object->AddComponent<Engine::Button>();
    auto& labeled = object->AddComponent<LabeledButton>();
    button.Press();
    int first = 0, second = 0;
    labeled.SetCallback([&] { ++first; });
    labeled.SetCallback([&] { ++second; });
    button.Press();
    // The second SetCallback replaced the first before any press, so the first counter never
    // moves.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    labeled.Deactivate();
    button.Press();
    EXPECT_EQ(second, 1);
}

TEST(TextKeys, PlacesBeyondThePodiumShareOneKey)
{
    // Zero and negative places take the same key as places past the third, where 7 ends up too.
    EXPECT_EQ(GameTextKeys::PlaceOf(0), "results.place_n");
    EXPECT_EQ(GameTextKeys::PlaceOf(-3), "results.place_n");
    EXPECT_EQ(GameTextKeys::PlaceOf(1), "results.place_1");
    EXPECT_EQ(GameTextKeys::CarPlaceOf(2), "race.place_2");
    EXPECT_EQ(GameTextKeys::CarPlaceOf(7), "race.place_n");
    EXPECT_EQ(GameTextKeys::GiftRarityOf(CodeBase::Data::ModelCategoryId::Epic), "gift.rarity.epic");
    // The value 5 is cast in to get a category without a key; unlike a place, it has no shared key
    // to fall back on and throws.
    EXPECT_THROW(GameTextKeys::GarageRarityOf(static_cast<CodeBase::Data::ModelCategoryId>(5)), std::out_of_range);
}

} // namespace
