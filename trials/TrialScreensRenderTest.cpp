/*
 * Renders the trials' screens with OpenGL and compares the pixels with golden PNG files. SetUp
 * builds a rig with a fake trials service; a scene method then writes the wanted state into that
 * fake, builds a UI template, constructs and enters the screen and steps some frames, and
 * ExpectFrame takes the picture. The fake derives nothing for the scenes, so passed stages, flags
 * and tasks have to be set to agree with each other, and before the screen is constructed. The
 * step counts are part of each picture, as animations may still be running.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/testing/GoldenImage.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/scene/Object.h"
#include "trials/TrialBriefingScreen.h"
#include "core/PlayerProgress.h"
#include "trials/TrialResultScreen.h"
#include "trials/TrialTaskHud.h"
#include "trials/TrialTaskPanel.h"
#include "trials/TrialsScreen.h"
#include "ui/InGameUI.h"
#include "ui/LocalizedLabels.h"
#include "trials/testing/TrialScreensTesting.h"
#include "ui/testing/FakeRewardServices.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

// The size is used for the renderer, the rig and the comparison alike, so changing it calls for
// new golden images.
constexpr int Width = 540;
constexpr int Height = 960;

// Golden("briefing_en") is trials/testdata/briefing_en.png below the source directory, which the
// build supplies as a macro.
std::filesystem::path Golden(const std::string& name)
{
    return std::filesystem::path(SKYPORT_SOURCE_DIR) / "trials/testdata" / (name + ".png");
}

// The trials' screens as a player sees them over a plain sky: the drift
// school's fourth stage briefed, and its third stage passed.
class TrialScreensOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Silences info messages while a test renders; TearDown puts the level back for the tests
        // that follow in the same process.
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        auto backend = Engine::Testing::OpenGl(Width, Height);
        // Skipping here returns from SetUp with gl and rig still null. The test body is then not
        // run, but TearDown is.
        if (!backend)
            GTEST_SKIP() << Engine::Testing::NoOpenGl();
        // The raw pointer is taken before the renderer moves into the rig. The rig owns it from
        // then on, so gl is valid only as long as the rig.
        gl = backend.get();
        rig = std::make_unique<TrialScreenRig>(Width, Height, std::move(backend));
        Engine::Object* sky = rig->ui.world.CreateObject("Main Camera");
        sky->SetTag("MainCamera");
        sky->AddComponent<Engine::Camera>().SetBackgroundColor(Engine::Color{0.42f, 0.68f, 0.94f, 1.0f});

        // RaceStage takes a zero-based index into this list: 2 is ds_reverse, 3 is ds_spin_gates.
        Trial school = MakeTrial("drift_school", {Stage("ds_warmup"), Stage("ds_first_spin"), Stage("ds_reverse"),
                                                     Stage("ds_spin_gates"), Stage("ds_graduation")});
        school._cardColor = Engine::Color{0.118f, 0.608f, 0.91f, 1.0f};
        rig->trials.trials = {school};
    }
    // Runs after a skipped SetUp too, so it must not touch the rig.
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    // Steps two more frames before reading the pixels, so a scene that stepped 60 is pictured
    // after 62. Changing either count can change the picture.
    void ExpectFrame(const std::string& golden)
    {
        rig->ui.Frame(2);
        Engine::Testing::ExpectMatchesGoldenImage(gl->ReadPixels(), Width, Height, Golden(golden), {8, 0.004});
    }
    // Builds a task whose text is looked up each time it is asked for, and so follows the language
    // in use at that moment. A gate of 0 means the text has no number; with gate 2 the lookup
    // becomes Text(key, 2). The same function serves as long and short text, so the caller's key
    // decides which wording appears.
    std::shared_ptr<TrialTask> Task(TrialTaskState state, std::string key, bool bonus = false, int gate = 0)
    {
        // The lambda keeps this pointer into the rig, so the task's text may be asked for only
        // while the rig lives.
        const TrialTexts* texts = &rig->trials.texts;
        auto text = [texts, key, gate] { return gate ? texts->Text(key, gate) : texts->Text(key); };
        auto task = std::make_shared<TrialTask>(text, text, gate != 0);
        if (bonus)
            task->MarkBonus();
        // Only Done and Failed are applied. Any other state leaves the task as constructed, which
        // is why RaceUnderWay calls Activate itself.
        if (state == TrialTaskState::Done)
            task->Complete();
        else if (state == TrialTaskState::Failed)
            task->Fail();
        return task;
    }
    void Briefing()
    {
        rig->RaceStage(3);
        // The two gate tasks share one key and differ only in the number filled in.
        rig->trials.tasks = {Task(TrialTaskState::Pending, "trials.stage.ds_spin_gates.task", false, 1),
            Task(TrialTaskState::Pending, "trials.stage.ds_spin_gates.task", false, 2),
            Task(TrialTaskState::Pending, "trials.goal.finish_first"),
            Task(TrialTaskState::Pending, "trials.stage.ds_graduation.bonus_task", true)};
        auto& screen = rig->ui.Build("UI/Screen/TrialBriefingScreen")
                           ->GetComponent<TrialBriefingScreen>()
                           ->Construct(rig->trials, rig->ui.localization, rig->assets);
        screen.Enter();
        rig->ui.Frame(60);
    }
    void PassedStage()
    {
        // Index 2 is ds_reverse, which therefore has to be among the passed stages below: three of
        // the five, with the last run passed and its bonus missed.
        rig->RaceStage(2);
        rig->trials.lastRunPassed = true;
        rig->trials.passedStages = {"ds_warmup", "ds_first_spin", "ds_reverse"};
        rig->trials.tasks = {Task(TrialTaskState::Done, "trials.stage.ds_reverse.task"),
            Task(TrialTaskState::Done, "trials.goal.finish_first"),
            Task(TrialTaskState::Failed, "trials.stage.ds_graduation.bonus_task", true)};
        auto& screen = rig->ui.Build("UI/Screen/TrialResultScreen")
                           ->GetComponent<TrialResultScreen>()
                           ->Construct(rig->trials, rig->ui.localization, rig->progress, ads, rig->assets, {});
        screen.Enter();
        rig->ui.Frame(10);
    }

    // The last stage passed with its bonus: the trial's reward car and the
    // stage's bonus car wait to be claimed.
    void ClaimableLastStage()
    {
        // A reference into the fake's own list, so the reward cars are in place before RaceStage
        // picks the stage.
        Trial& school = rig->trials.trials.front();
        school._rewardCar = Data::CarModelId::ShogunTrack;
        school._stages.back()._bonusCar = Data::CarModelId::Zenith;
        // The last of five stages, index 4.
        rig->RaceStage(static_cast<int>(school.Stages().size()) - 1);
        rig->trials.lastRunPassed = true;
        for (const TrialStage& stage : school.Stages())
            rig->trials.passedStages.insert(stage.Id());
        rig->trials.trialCompleted = true;
        rig->trials.trialRewardClaimable = true;
        // Bonuses are claimed by stage id, while the trial's reward is the single flag above.
        rig->trials.claimableBonuses = {school.Stages().back().Id()};
        rig->trials.tasks = {Task(TrialTaskState::Done, "trials.goal.finish_first"),
            Task(TrialTaskState::Done, "trials.stage.ds_graduation.bonus_task", true)};
        // CarIcon turns a car into the path of its icon, the car's name appended to
        // UI/Icons/Cars/. The other two callbacks stay empty, as nothing is pressed in this scene.
        auto& screen = rig->ui.Build("UI/Screen/TrialResultScreen")
                           ->GetComponent<TrialResultScreen>()
                           ->Construct(rig->trials, rig->ui.localization, rig->progress, ads, rig->assets,
                               {.EnterStage = {},
                                   .Return = {},
                                   .CarIcon = [](Data::CarModelId car) {
                                       return "UI/Icons/Cars/" + std::string(Data::ToString(car));
                                   }});
        screen.Enter();
        rig->ui.Frame(10);
    }

    // The race HUD a second into a spin-gates run: the first gate's spin done
    // and popping, the second under way, the finish still to come.
    void RaceUnderWay()
    {
        // Level and location are set to the same level, and before the HUD is constructed with
        // this progress.
        progress.LevelId = 7;
        progress.Location = Data::LocationProgress::Create(7);
        auto* hud = rig->ui.Build("UI/Screen/InGameUI")->GetComponent<UI::InGameUI>();
        hud->Construct(progress, rig->ui.localization, nullptr);
        UI::LocalizedLabels::Bind(*rig->ui.canvasObject, rig->ui.localization);
        hud->Enter();
        hud->UpdateRaceTimer(-1);
        hud->UpdateScores(860, false);
        auto& cards = TrialTaskHud::Create(rig->assets, hud->GetObject());
        // The cards read the tasks' short texts.
        auto gate1 = Task(TrialTaskState::Pending, "trials.stage.ds_spin_gates.task_short", false, 1);
        auto gate2 = Task(TrialTaskState::Pending, "trials.stage.ds_spin_gates.task_short", false, 2);
        auto finish = Task(TrialTaskState::Pending, "trials.goal.finish_first_short");
        // The cards are shown while all three tasks are pending, and the states change afterwards,
        // so the cards go through the changes instead of starting in their final look.
        cards.Show({gate1, gate2, finish});
        gate1->Activate();
        rig->ui.Frame(40);
        // The picture is taken 16 steps after this, 14 below and 2 in ExpectFrame, while the first
        // card is still popping. More steps would show a later moment of the animation.
        gate1->Complete();
        gate2->Activate();
        gate2->UpdateProgress(0.6f);
        rig->ui.Frame(14);
    }

    // The race HUD scenes use this progress; the result screens are given the rig's own.
    Data::PlayerProgress progress;
    Engine::GlRenderer* gl = nullptr;
    std::unique_ptr<TrialScreenRig> rig;
    UI::Testing::FakeAdService ads;
};

TEST_F(TrialScreensOnScreen, TheBriefingInEnglishMatchesItsGoldenImage)
{
    Briefing();
    ExpectFrame("briefing_en");
}

TEST_F(TrialScreensOnScreen, TheBriefingInJapaneseMatchesItsGoldenImage)
{
    // The language is switched before the screen is built, so the texts it sets up on the way are
    // Japanese from the start.
    rig->ui.localization.Use("ja");
    Briefing();
    ExpectFrame("briefing_ja");
}

TEST_F(TrialScreensOnScreen, APassedStagesResultInEnglishMatchesItsGoldenImage)
{
    PassedStage();
    ExpectFrame("result_en");
}

TEST_F(TrialScreensOnScreen, AClaimableResultShowsTheRewardCarsAndMatchesItsGoldenImage)
{
    ClaimableLastStage();
    ExpectFrame("result_claim_en");
}

TEST_F(TrialScreensOnScreen, TheTaskCardsMidRaceMatchTheirGoldenImage)
{
    RaceUnderWay();
    ExpectFrame("task_cards_en");
}

// The side panel of a zone stage: the first zone done, the second under
// way with its counter, the bonus still pending.
TEST_F(TrialScreensOnScreen, TheTaskPanelMidRaceMatchesItsGoldenImage)
{
    progress.LevelId = 7;
    progress.Location = Data::LocationProgress::Create(7);
    auto* hud = rig->ui.Build("UI/Screen/InGameUI")->GetComponent<UI::InGameUI>();
    hud->Construct(progress, rig->ui.localization, nullptr);
    UI::LocalizedLabels::Bind(*rig->ui.canvasObject, rig->ui.localization);
    hud->Enter();
    hud->UpdateRaceTimer(-1);
    hud->UpdateScores(1420, false);
    auto& panel = TrialTaskPanel::Create(rig->assets, hud->GetObject());
    // TaskIn is given the finished wording here, not a localization key as in Task, so these rows
    // do not depend on the text tables.
    auto first = TaskIn(TrialTaskState::Pending, "DRIFT ZONE 1");
    auto second = TaskIn(TrialTaskState::Pending, "DRIFT ZONE 2");
    auto bonus = TaskIn(TrialTaskState::Pending, "2 x 360 SPIN", true);
    panel.Show({first, second, bonus});
    first->Activate();
    rig->ui.Frame(30);
    // From here 40 steps and ExpectFrame's 2 pass, so the first row is pictured 42 steps after it
    // was done, later than the cards above.
    first->Complete();
    second->Activate();
    // Progress and counter are set separately and nothing here ties them together: 45 of 100 is
    // 0.45, so change both at once.
    second->UpdateProgress(0.45f);
    second->UpdateValue("45 / 100 M");
    rig->ui.Frame(40);
    ExpectFrame("task_panel_en");
}

// The trials window after a zone master stage: the drift school folded
// mid-way (continue with its fourth stage), the zone master unfolded into its
// stage cards (passed, open, and locked with its bonus car), and the
// demolition derby completed with its reward car waiting to be claimed.
void TrialsWindowAfterAZoneMasterStage(TrialScreenRig& rig)
{
    // The reference points into the list that push_back grows below, which may move its elements,
    // so school must not be used after that.
    Trial& school = rig.trials.trials.front();
    school._rewardCar = Data::CarModelId::ShogunTrack;
    TrialStage reverse = Stage("zm_reverse_zones");
    TrialStage spins = Stage("zm_spin_zones");
    spins._bonusGoal = TrialGoalSettings::DefaultsFor(TrialGoalKind::SpinZones);
    TrialStage chase = Stage("zm_zone_chase");
    chase._bonusGoal = TrialGoalSettings::DefaultsFor(TrialGoalKind::Trick);
    chase._bonusCar = Data::CarModelId::Zenith;
    // The braced list copies the stages, so their bonus goals and the bonus car have to be set
    // before this line.
    Trial zones = MakeTrial("zone_master", {reverse, spins, chase});
    zones._cardColor = Engine::Color{0.55f, 0.27f, 0.85f, 1.0f};
    zones._rewardCar = Data::CarModelId::Arrow7;
    Trial derby = MakeTrial("demolition", {Stage("dm_parked"), Stage("dm_two")});
    derby._cardColor = Engine::Color{0.89f, 0.33f, 0.2f, 1.0f};
    derby._rewardCar = Data::CarModelId::Legend1;
    rig.trials.trials.push_back(zones);
    rig.trials.trials.push_back(derby);
    // Three of the drift school's five stages are passed, one of the zone master's three, and both
    // of the derby's, which makes the derby the completed trial.
    rig.trials.passedStages = {"ds_warmup", "ds_first_spin", "ds_reverse", "zm_reverse_zones", "dm_parked", "dm_two"};
    // ds_spin_gates and zm_spin_zones are in neither list, which leaves them as the open stages
    // between the passed and the locked ones.
    rig.trials.lockedStages = {"ds_graduation", "zm_zone_chase"};
    rig.trials.trialRewardClaimable = true;
    // The last result names the zone master's first stage, matching the passed stages above; this
    // is the trial the window shows unfolded.
    rig.trials.lastResult = {"zone_master", "zm_reverse_zones", true, false};
    auto& window = TrialsScreen::Create(rig.assets, rig.ui.canvasObject)
                       .Construct(rig.trials, rig.ui.localization, rig.assets,
                           {.EnterStage = {},
                               .Home = {},
                               .Claimed = {},
                               .CarIcon = [](Data::CarModelId car) {
                                   return "UI/Icons/Cars/" + std::string(Data::ToString(car));
                               },
                               .Screen = {}});
    window.Enter();
    rig.ui.Frame(5);
}

TEST_F(TrialScreensOnScreen, TheTrialsWindowInEnglishMatchesItsGoldenImage)
{
    TrialsWindowAfterAZoneMasterStage(*rig);
    ExpectFrame("window_en");
}

TEST_F(TrialScreensOnScreen, TheTrialsWindowInJapaneseMatchesItsGoldenImage)
{
    // As for the briefing, the language has to be chosen before the window is constructed and
    // entered.
    rig->ui.localization.Use("ja");
    TrialsWindowAfterAZoneMasterStage(*rig);
    ExpectFrame("window_ja");
}

} // namespace
} // namespace CodeBase::Trials
