/*
 * Runs the HUD built from its screen template and checks what its widgets show. The fixture
 * constructs and enters the HUD before each test, then steps game time by frames, 60 to the
 * second, so that tweens and easing can advance between calls. Tests call the HUD as the race and
 * the car would and read the results from the authored widgets. A stub race car stands in where
 * the steering control's look depends on the vehicle.
 */
#include "ui/InGameUI.h"

#include <gtest/gtest.h>

#include "core/CarData.h"
#include "core/PlayerProgress.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "race/IRaceCarService.h"
#include "ui/SteeringWheelSkin.h"
#include "engine/scene/Object.h"
#include "ui/testing/ScreenRig.h"

namespace {

using namespace CodeBase::UI;

class Hud : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fatal assertions end SetUp here if the template or its component is absent, before
        // the null pointer could be used.
        Engine::Object* object = rig.Build("UI/Screen/InGameUI");
        ASSERT_NE(object, nullptr);
        hud = object->GetComponent<InGameUI>();
        ASSERT_NE(hud, nullptr);
        progress.Location = CodeBase::Data::LocationProgress::Create(1);
        // No score manager is given, so the restart button stays hidden in these tests.
        hud->Construct(progress, rig.localization, nullptr);
        hud->Enter();
        rig.Frame();
    }
    Engine::Text& Timer() { return *hud->RaceTimer.Get(); }
    bool TimerShown() { return Timer().GetObject()->ActiveInHierarchy(); }
    // One second of game time, as the race counts down.
    void Second() { rig.Frame(60); }

    Testing::ScreenRig rig;
    CodeBase::Data::PlayerProgress progress;
    InGameUI* hud = nullptr;
};

TEST_F(Hud, TheCountdownShowsThreeTwoOneThenGoAtFullSizeThenNothing)
{
    const int designSize = Timer().FontSize();
    EXPECT_FALSE(TimerShown());
    const char* expected[] = {"3", "2", "1"};
    for (int count = 3; count >= 1; --count) {
        hud->UpdateRaceTimer(count);
        EXPECT_TRUE(TimerShown());
        // The index turns the count into a position: 3 reads expected[0] and 1 reads expected[2].
        EXPECT_EQ(Timer().GetText(), expected[3 - count]);
        EXPECT_EQ(Timer().FontSize(), designSize);
        Second();
    }
    hud->UpdateRaceTimer(0);
    EXPECT_EQ(Timer().GetText(), "GO!");
    // The English text is measured against itself, so GO keeps the full size.
    EXPECT_EQ(Timer().FontSize(), designSize);
    EXPECT_TRUE(hud->IsGoShown());
    Second();
    hud->UpdateRaceTimer(-1);
    EXPECT_FALSE(TimerShown());
}

TEST_F(Hud, AWiderTranslationOfGoShrinksToTheEnglishWidthAndFollowsALanguageChange)
{
    const int designSize = Timer().FontSize();
    // Counting from 3 is what makes the timer active, and a language change rewrites GO only on an
    // active timer.
    hud->UpdateRaceTimer(3);
    rig.localization.Use("ja");
    EXPECT_EQ(Timer().GetText(), "3"); // digits are left alone
    hud->UpdateRaceTimer(0);
    EXPECT_EQ(Timer().GetText(), "スタート！");
    EXPECT_LT(Timer().FontSize(), designSize);
    rig.localization.Use("de");
    EXPECT_EQ(Timer().GetText(), "LOS!");
    // Not strictly smaller, as a short translation may fit without shrinking.
    EXPECT_LE(Timer().FontSize(), designSize);
}

TEST_F(Hud, TheBadgeShowsX1AndTheFeverMultiplierInItsColour)
{
    ScoreScaleController& badge = *hud->ScoreScale.Get();
    Engine::Text& label = *badge.ScaleLabel.Get();
    EXPECT_EQ(label.GetText(), "x1");
    hud->StartFever(3);
    EXPECT_EQ(label.GetText(), "x3");
    EXPECT_EQ(label.GetColor(), badge.feverColor);
    rig.Frame(60);
    hud->StopFever();
    EXPECT_EQ(label.GetText(), "x1");
    EXPECT_EQ(label.GetColor(), badge.defaultColor);
    hud->StartFever(2);
    // Show alone has to bring back x1, with no StopFever before it; Enter relies on this to start
    // a race without an old multiplier.
    badge.Show();
    EXPECT_EQ(label.GetText(), "x1");
}

TEST_F(Hud, TheFeverMeterAndTheProgressBarEaseTowardsTheirTargets)
{
    // Each call covers a fixed share of the distance left: a tenth for the meter (0.1 + 0.9 * 0.1
    // = 0.19) and a twentieth for the bar (0.05 + 0.95 * 0.05 = 0.0975).
    const float meter[] = {0.1f, 0.19f, 0.271f};
    const float bar[] = {0.05f, 0.0975f, 0.142625f};
    for (int call = 0; call < 3; ++call) {
        hud->ShowFeverProgress(1.0f);
        hud->SetRaceProgress(1.0f);
        EXPECT_NEAR(hud->ScoreScale.Get()->FillAmount(), meter[call], 1e-6f);
        EXPECT_NEAR(hud->RaceProgress.Get()->FillAmount(), bar[call], 1e-6f);
    }
    // Many more steps bring the meter close to its target, which it must not overshoot.
    for (int call = 0; call < 200; ++call)
        hud->ShowFeverProgress(1.0f);
    EXPECT_LE(hud->ScoreScale.Get()->FillAmount(), 1.0f);
}

TEST_F(Hud, TheProgressBarShowsTheRaceNumberOfTheCurrentLocation)
{
    // The two numbers differ on purpose: the block must show 4, from the location, and not 12.
    // Construct is not repeated, so Enter has to pick up the changed progress.
    progress.LevelId = 12;
    progress.Location = CodeBase::Data::LocationProgress::Create(4);
    hud->Enter();
    RaceProgressBlock& start = *hud->RaceProgress.Get()->Block(0);
    EXPECT_EQ(start.NumberLabel.Get()->GetText(), "4");
    EXPECT_TRUE(hud->RaceProgress.Get()->Block(1)->FinishIcon.Get()->ActiveSelf());
    EXPECT_FALSE(start.FinishIcon.Get()->ActiveSelf());
}

TEST_F(Hud, ABoostPerfectScoreKeepsItsColourUntilThreeTenthsOfASecondAfterThePunch)
{
    Engine::Text& score = *hud->ScoreLabel.Get();
    hud->UpdateScores(100, true);
    EXPECT_EQ(score.GetText(), "100");
    EXPECT_EQ(score.GetColor(), hud->boostColor);
    rig.Frame(18); // the punch (0.28 s) is over
    hud->UpdateScores(120, false);
    EXPECT_EQ(score.GetColor(), hud->boostColor);
    // Now 38 frames, about 0.63 s, have passed. The punch ended near 0.28 s, so the 0.3 s hold is
    // over and the next update starts the fade; the 14 frames after it (0.23 s) outlast the fade's
    // 0.2 s.
    rig.Frame(20);
    hud->UpdateScores(140, false);
    rig.Frame(14);
    EXPECT_EQ(score.GetText(), "140");
    EXPECT_EQ(score.GetColor(), hud->defaultColor);
}

TEST_F(Hud, HidingTakesTheWidgetsAway)
{
    rig.Frame(60);
    hud->Hide();
    // The widgets get 40 frames, about 0.67 s, to finish going away before they are checked.
    rig.Frame(40);
    EXPECT_FALSE(hud->ScoreScale.Get()->GetObject()->ActiveSelf());
    EXPECT_FALSE(hud->SteeringWheel.Get()->GetObject()->ActiveSelf());
    EXPECT_FALSE(hud->RaceProgress.Get()->GetObject()->ActiveSelf());
    EXPECT_FALSE(hud->ScorePanel.Get()->ActiveSelf());
}

// Reports the model it was built with until Lend overwrites the data; ReturnOwn does not bring the
// earlier car back.
struct StubRaceCar final : CodeBase::Race::IRaceCarService {
    explicit StubRaceCar(CodeBase::Data::CarModelId model)
        : car(model)
    {
    }
    CodeBase::Data::CarModelId ModelId() const override { return car.ModelId; }
    CodeBase::Data::CarData& Data() override { return car; }
    void Lend(const CodeBase::Data::CarData& lent) override { car = lent; }
    void ReturnOwn() override { }
    CodeBase::Data::CarData car;
};

TEST_F(Hud, AMotorbikeSteersWithTheLargerHandlebar)
{
    StubRaceCar bike(CodeBase::Data::CarModelId::MotoSport);
    hud->Construct(progress, rig.localization, nullptr, &bike);
    Engine::Image& image = *hud->SteeringWheel.Get()->GetComponent<Engine::Image>();
    auto& skin = *hud->SteeringWheel.Get()->GetComponent<SteeringWheelSkin>();
    hud->Enter();
    EXPECT_EQ(image.GetSprite(), skin._bikeSteering);
    EXPECT_EQ(hud->SteeringWheel.Get()->GetComponent<Engine::RectTransform>()->SizeDelta().x, 520.0f);

    StubRaceCar car(CodeBase::Data::CarModelId::StallionOld);
    // No Enter follows this time, so Construct by itself must switch the sprite and the size.
    hud->Construct(progress, rig.localization, nullptr, &car);
    EXPECT_EQ(image.GetSprite(), skin._carWheel);
    EXPECT_EQ(hud->SteeringWheel.Get()->GetComponent<Engine::RectTransform>()->SizeDelta().x, 380.0f);
}

} // namespace
