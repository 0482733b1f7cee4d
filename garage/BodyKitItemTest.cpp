/*
 * Checks how scores are grouped into digits for each language, and how a body kit item turns a
 * car's scores into a label, a bar and a visible or hidden progress object. The fixture builds a
 * small scene by hand and starts each of its tests at 12500 scores of the 20000 needed.
 */
#include <gtest/gtest.h>

#include "core/CarData.h"
#include "core/CarPartData.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/BodyKitItem.h"
#include "garage/ScoresFormat.h"

namespace {

using CodeBase::Garage::BodyKitItem;
using CodeBase::Garage::ScoresFormat;

struct GroupingCase {
    int value;
    const char* language;
    const char* expected;
};

class ScoresFormatGrouping : public ::testing::TestWithParam<GroupingCase> { };

TEST_P(ScoresFormatGrouping, EachLanguageGroupsDigitsItsOwnFixedWay)
{
    EXPECT_EQ(ScoresFormat::Format(GetParam().value, GetParam().language), GetParam().expected);
}

// The smallest int is written as a subtraction because 2147483648 does not fit an int before the
// minus applies. It also has no positive counterpart, so a formatter that simply negated it would
// overflow. The French case expects a no-break space, and the unlisted "xx" expects commas.
INSTANTIATE_TEST_SUITE_P(Languages, ScoresFormatGrouping,
    ::testing::Values(GroupingCase{12500, "en", "12,500"}, GroupingCase{20000, "ja", "20,000"},
        GroupingCase{12500, "de", "12.500"}, GroupingCase{1234567, "tr", "1.234.567"},
        GroupingCase{12500, "fr", "12\u00A0500"}, GroupingCase{999, "ru", "999"}, GroupingCase{0, "en", "0"},
        GroupingCase{-1500, "en", "-1,500"}, GroupingCase{-2147483647 - 1, "en", "-2,147,483,648"},
        GroupingCase{1000, "xx", "1,000"}));

// A body kit on its way: the car's scores against the kit's, and the share
// on the bar; reached, the progress goes and the kit can be chosen.
class BodyKitProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Object* object = world.CreateObject("Kit");
        Engine::Object* progress = world.CreateObject("Progress", object);
        fill = &world.CreateObject("Fill", progress)->AddComponent<Engine::Image>();
        label = &world.CreateObject("Label", progress)->AddComponent<Engine::Text>();
        item = &object->AddComponent<BodyKitItem>();
        // The handles are set before Initialize, which writes to the label and the bar at once.
        // The frame, picture and lock stay unset, and the item skips them.
        item->_challengeProgress = Engine::MakeHandle(progress);
        item->_progressFill = Engine::MakeHandle(fill);
        item->_scoresLabel = Engine::MakeHandle(label);
        kit.Id = 2;
        kit.UnlockValue = 20000;
        car.Scores = 12500;
        item->Construct(&car, kit, [this](int id) { chosen = id; }, "en");
        item->Initialize(nullptr);
    }

    Engine::World world;
    CodeBase::Data::CarData car{CodeBase::Data::CarModelId::Corsair69};
    CodeBase::StaticData::CarPartData kit;
    BodyKitItem* item = nullptr;
    Engine::Image* fill = nullptr;
    Engine::Text* label = nullptr;
    int chosen = -1;
};

TEST_F(BodyKitProgress, AKitOnItsWayShowsTheScoresOfBothAndItsShare)
{
    EXPECT_EQ(label->GetText(), "12,500/20,000");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.625f);
    EXPECT_FALSE(item->IsUnlocked());
    // SetLanguage redraws the label itself, so no separate update is needed here.
    item->SetLanguage("de");
    EXPECT_EQ(label->GetText(), "12.500/20.000");
}

TEST_F(BodyKitProgress, AReachedKitHidesItsProgress)
{
    // Exactly the threshold, which counts as reached. The item does not watch the scores, so the
    // refresh has to be called by hand.
    car.Scores = 20000;
    item->UpdateChallengeProgress();
    EXPECT_TRUE(item->IsUnlocked());
    EXPECT_FALSE(item->_challengeProgress.Get()->ActiveSelf());
}

} // namespace
