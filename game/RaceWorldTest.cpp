// A campaign race in the whole game, on the development test track: the
// countdown in game time, the cars released at the "2", the standings, the
// hand-over to the game-over state after its delay and on to the next race.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "cars/CarCoinCollector.h"
#include "cars/CarController.h"
#include "cars/CarSoundWrapper.h"
#include "cars/FeverModeController.h"
#include "cars/IStuntDriver.h"
#include "cars/PlayerCarPresenter.h"
#include "cars/StuntAI.h"
#include "cars/TricksRotation.h"
#include "engine/base/RemoveAtExit.h"
#include "engine/physics/BoxCollider.h"
#include "core/IGameProgressService.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/GameLoopState.h"
#include "game/Managers.h"
#include "game/testing/GameRig.h"
#include "garage/GiftScreen.h"
#include "game/testing/TestTrackData.h"
#include "race/DriverProgress.h"
#include "race/FxController.h"
#include "race/PlayerCarFollower.h"
#include "race/PlayerStatsTracker.h"
#include "race/IRaceModeService.h"
#include "race/IRaceStartSchedule.h"
#include "race/RivalBrain.h"
#include "ui/EndGameUI.h"
#include "ui/FailScreen.h"

namespace {

using CodeBase::Testing::GameRig;

// The number of drivers counts the player too, so 5 gives a track with four rivals and 1 a race
// without any.
std::filesystem::path TestTrackFolder(int drivers)
{
    return CodeBase::Testing::ProcessTestTrackData(SKYPORT_DATA_DIR, "raceworld", drivers);
}

// One call of the timer hook: the game time at which it came, the count it was given and the text
// to show.
struct Tick {
    double time;
    int count;
    std::string text;
};

// Runs each test on the whole game with the parameter as the number of drivers, player included.
// SetUp leaves the race built but not started, with the recorders in place, so a test calls
// StartRace itself and reads what was recorded.
class RaceWorld : public ::testing::TestWithParam<int> {
protected:
    RaceWorld()
        : rig({}, TestTrackFolder(GetParam()))
    {
    }

    void SetUp() override
    {
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
        // The world is looked up only once the game loop state is reached, and the player's car is
        // checked here because the tests use it without asking again.
        world = Managers::World();
        ASSERT_NE(world, nullptr);
        ASSERT_NE(world->PlayerCar(), nullptr) << "the test track was not built";
        RecordHooks();
    }

    // The scene's hooks, replaced by recorders of the game time.
    void RecordHooks()
    {
        // Only the timer hook is filled; SetScene takes the whole set, so the scene's other hooks
        // are left empty in these tests.
        WorldManager::SceneHooks hooks;
        hooks.updateRaceTimer = [this](int count, const std::string& text) {
            ticks.push_back({Now(), count, text});
            // The tick shows its count first, then releases the cars: by the
            // "1" every car has been released at the "2".
            if (count == 1) {
                playerActiveAtTwo = world->PlayerCar()->IsActive();
                rivalsActiveAtTwo = true;
                for (const auto* rival : world->Rivals())
                    rivalsActiveAtTwo = rivalsActiveAtTwo && rival->IsActive();
            }
            if (count == 3)
                playerActiveAtThree = world->PlayerCar()->IsActive();
        };
        world->SetScene(hooks);
        // A repeated call adds one more subscription to the bag, so a test that records again
        // should ask only whether the list is empty, not how many entries it has.
        subs += world->CountdownFinished.Subscribe([this] { countdownFinished.push_back(Now()); });
    }

    // Game time, not frames or wall time: it runs at the game's time scale, so the expected delays
    // hold whatever that scale is.
    double Now() const { return rig.world.GetTime().time; }

    GameRig rig;
    WorldManager* world = nullptr;
    std::vector<Tick> ticks;
    std::vector<double> countdownFinished;
    bool playerActiveAtTwo = false;
    // Starts as true while the two flags for the "2" start as false: each begins at the value its
    // test rejects, so a tick that never came cannot pass as a good result.
    bool playerActiveAtThree = true;
    bool rivalsActiveAtTwo = false;
    // Declared last and so destroyed first: the subscriptions end while the rig, the world and the
    // recorded lists they use still exist.
    Engine::SubscriptionBag subs;
};

// One frame of game time at the gameplay scale: the resolution of a wait.
constexpr double FrameGameSeconds = 1.35 / 60.0;

TEST_P(RaceWorld, TheCountdownTicksInGameTimeAndReleasesEveryCarAtTheTwo)
{
    // Taken before StartRace, since the expected times count from the start of the race and not
    // from the boot of the game.
    const double start = Now();
    world->StartRace(false, false);
    ASSERT_TRUE(rig.RunUntil([this] { return !countdownFinished.empty(); }, 600));

    // The counts are 0.8 s apart and the first comes after one such step, so the fifth, -1, falls
    // at 5 * 0.8 = 4.0 s, which is also when the countdown finishes.
    const std::vector<std::pair<int, double>> expected = {{3, 0.8}, {2, 1.6}, {1, 2.4}, {0, 3.2}, {-1, 4.0}};
    // An assertion and not an expectation, because the loop and the text checks below index into
    // ticks.
    ASSERT_EQ(ticks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ticks[i].count, expected[i].first);
        // The tolerance is one frame, 1.35 / 60 = 0.0225 s, because a tick can only come on a
        // frame and so may miss its exact time by up to that much.
        EXPECT_NEAR(ticks[i].time - start, expected[i].second, FrameGameSeconds) << "count " << ticks[i].count;
    }
    EXPECT_EQ(ticks[0].text, "3");
    EXPECT_EQ(ticks[3].text, "GO!") << "the translated race.go";
    EXPECT_NEAR(countdownFinished.front() - start, 4.0, FrameGameSeconds);
    EXPECT_FALSE(playerActiveAtThree);
    EXPECT_TRUE(playerActiveAtTwo);
    EXPECT_TRUE(rivalsActiveAtTwo);
    EXPECT_EQ(world->Rivals().size(), static_cast<std::size_t>(GetParam() - 1));
}

TEST_P(RaceWorld, ASecondStartOfTheSameRaceDoesNothing)
{
    int started = 0;
    subs += world->RaceStarted.Subscribe([&started] { ++started; });
    world->StartRace(false, false);
    // A condition that never holds makes RunUntil use up its frames. Ten frames are about 0.23 s
    // of game time, so the second start comes before the first tick at 0.8 s.
    rig.RunUntil([] { return false; }, 10);
    world->StartRace(false, false);
    ASSERT_TRUE(rig.RunUntil([this] { return !countdownFinished.empty(); }, 600));
    EXPECT_EQ(started, 1);
    // Five ticks are one countdown; a second one running beside it would have added its own.
    EXPECT_EQ(ticks.size(), 5u);
}

TEST_P(RaceWorld, TheCountdownEndsWithItsRace)
{
    world->StartRace(false, false);
    rig.RunUntil([this] { return !ticks.empty(); }, 600); // "3" shown
    // The state is entered directly, in the middle of the countdown, so the old race goes without
    // having finished.
    rig.Machine()->Enter<CodeBase::Infrastructure::States::GameLoopState>(); // the next race is built
    // Recording starts again after the new race is built, so that a tick left over from the old
    // countdown would still land in the list.
    RecordHooks();
    const std::size_t shown = ticks.size();
    // 300 frames are 6.75 s of game time, more than the 3.2 s the old countdown had left after its
    // "3", so silence here means that it was stopped.
    rig.RunUntil([] { return false; }, 300);
    EXPECT_EQ(ticks.size(), shown);
    EXPECT_TRUE(countdownFinished.empty());
    // The new race is built but nobody has started it, so its player must still be waiting.
    EXPECT_FALSE(world->PlayerCar()->IsActive());
}

TEST_P(RaceWorld, StandingsRankTheDriversByTheirShareOfTheTrack)
{
    world->StartRace(false, false);
    ASSERT_TRUE(rig.RunUntil([this] { return !countdownFinished.empty(); }, 600));
    // About 5.4 s of game time on the road, to give the drivers different shares of the track and
    // the rivals time to adapt their speed.
    rig.RunUntil([] { return false; }, 240);
    const auto& standings = world->DriversProgress();
    ASSERT_EQ(standings.size(), static_cast<std::size_t>(GetParam()));
    for (std::size_t p = 0; p < standings.size(); ++p) {
        // The list is in order of place: index 0 holds place 1, and the share of the track may
        // stay equal but not grow from one entry to the next.
        EXPECT_EQ(standings[p]->Place(), static_cast<int>(p) + 1);
        if (p > 0) {
            EXPECT_GE(standings[p - 1]->TrackPercent(), standings[p]->TrackPercent());
        }
    }
    // Every rival paces itself against the player's share, step by step.
    for (const auto* rival : world->Rivals()) {
        // A multiplier still equal to its base would mean that the pacing never ran; the next
        // check makes sure that the car really drives with the paced value.
        EXPECT_NE(rival->SpeedMultiplier(), rival->BaseSpeedMultiplier());
        EXPECT_FLOAT_EQ(rival->Car()->RaceSpeedScale(), rival->SpeedMultiplier());
        EXPECT_GT(rival->RaceData()->TrackPercent(), 0.0f);
        EXPECT_TRUE(rival->IsActive()) << "still racing, on the road";
    }
}

TEST_P(RaceWorld, ARivalsFallOrFinishDoesNotEndThePlayersRace)
{
    int ended = 0;
    subs += world->GameEnded.Subscribe([&ended] { ++ended; });
    world->StartRace(false, false);
    ASSERT_TRUE(rig.RunUntil([this] { return !countdownFinished.empty(); }, 600));
    // Driver 0 is the player, so driver 1 is the first rival, Rivals()[0]. The same rival falls
    // and then finishes, which covers both ways a rival can leave the race.
    world->OnLose(1);
    world->OnFinish(1);
    // 60 frames are 1.35 s of game time, so an end that came with a short delay would show up too.
    rig.RunUntil([] { return false; }, 60);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(world->IsUpdating());
    EXPECT_EQ(world->Rivals()[0]->RaceData()->FinishPlace(), 1) << "the first across the line";
    // The player crossing second loses on place.
    bool won = false;
    subs += world->GameWon.Subscribe([&won] { won = true; });
    // The checks follow without a frame in between, so the end of the race and the score must be
    // settled within this call.
    world->OnFinish(0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(won);
    EXPECT_EQ(Managers::Score()->FinishPlace, 2);
    // The table is ordered by finish place: the rival that crossed first is at index 0 and the
    // player at index 1, whatever the number of drivers.
    const auto table = world->GetPlayersData();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(GetParam()));
    EXPECT_EQ(table[0]->FinishPlace(), 1);
    EXPECT_TRUE(table[1]->IsPlayer());
}

// One way for the player's race to end, with the game seconds expected between that end and the
// game-over state. The flag picks OnFinish or OnLose, and the name marks failures in the output.
struct EndDelay {
    const char* name;
    bool finish;
    double seconds;
};

// Taps the button of the win or fail screen once it shows, as a player would.
bool TapResultScreen()
{
    UIManager* ui = Managers::UI();
    CodeBase::UI::IScreenState* screen = ui ? ui->CurrentScreen() : nullptr;
    // A cross-cast from the screen interface to the component behind it. A null screen gives null
    // here, but the condition below rejects it before the component is used.
    auto* component = dynamic_cast<Engine::Component*>(screen);
    if (!(dynamic_cast<CodeBase::UI::EndGameUI*>(screen) || dynamic_cast<CodeBase::UI::FailScreen*>(screen))
        || !component->GetObject()->ActiveInHierarchy())
        return false;
    auto* button = component->GetObject()->GetComponentInChildren<Engine::Button>(false);
    if (!button)
        return false;
    // Returning true after the press stops the wait that polls this function, so the button is
    // pressed once; a false return means that it is tried again on the next frame.
    button->Press();
    return true;
}

// After a win the gift screen comes first while a gift car is locked: its
// way back (not its videos) once it shows, until the next race is built.
bool LeadOnToTheNextRace(CodeBase::Testing::GameRig& rig, int frames)
{
    // The condition also acts: on each frame it presses the way back if that is showing, then
    // tests the state. With no gift screen it merely waits.
    return rig.RunUntil(
        [&rig] {
            UIManager* ui = Managers::UI();
            if (ui && ui->IsShown<CodeBase::Garage::GiftScreen>())
                if (auto* back = ui->Screen<CodeBase::Garage::GiftScreen>()->_backToMenuButton.Get())
                    if (back->GetObject()->ActiveInHierarchy())
                        if (auto* button = back->GetComponent<Engine::Button>())
                            button->Press();
            // Only the last entry counts, as the history already holds the GameLoopState of the
            // race that has just ended.
            return !rig.States().empty() && rig.States().back() == "GameLoopState";
        },
        frames);
}

TEST_P(RaceWorld, TheGameOverStateFollowsAFinishAndAFallAfterTheirDelays)
{
    // Both endings run in one game, one after the other, so the second also shows that a race
    // built after a finish can be started and lost.
    for (const EndDelay end : {EndDelay{"finish", true, 3.9}, EndDelay{"fall", false, 0.6}}) {
        SCOPED_TRACE(end.name);
        world->StartRace(false, false);
        ASSERT_TRUE(rig.RunUntil([this] { return !countdownFinished.empty(); }, 600));
        // The length of the history before the end is the index of the next state to be entered,
        // so now[states] below is the first state after the race.
        const std::size_t states = rig.States().size();
        const double at = Now();
        if (end.finish)
            world->OnFinish(0);
        else
            world->OnLose(0);
        double entered = -1.0;
        ASSERT_TRUE(rig.RunUntil(
            [&] {
                const auto now = rig.States();
                if (now.size() > states && now[states] == "GameOverState" && entered < 0.0)
                    entered = Now();
                return entered >= 0.0;
            },
            600));
        // Two frames of tolerance: the delay runs out on a frame, and the state is noticed only
        // when the condition is next evaluated.
        EXPECT_NEAR(entered - at, end.seconds, 2 * FrameGameSeconds);
        // The result screen leads on once its button is tapped: the record
        // is saved and the next race is built behind the home screen.
        ASSERT_TRUE(rig.RunUntil([] { return TapResultScreen(); }, 120));
        ASSERT_TRUE(LeadOnToTheNextRace(rig, 600));
        // The lists must be emptied before the next race, or the wait for the end of its countdown
        // would be met at once by the entry of the last one.
        ticks.clear();
        countdownFinished.clear();
        RecordHooks();
    }
    const auto& stats
        = rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>().Progress().Stats;
    // One finish and one fall make 2; a result applied again on the way through the result screens
    // would make it more.
    EXPECT_EQ(stats.Wins + stats.Losses, 2) << "each race's result applied once";
}

// Two drivers are the smallest field with a rival and five give four rivals; the suffix makes test
// names such as "5Drivers".
INSTANTIATE_TEST_SUITE_P(Drivers, RaceWorld, ::testing::Values(2, 5),
    [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Drivers"; });

TEST(RaceWorldSolo, ASoloRaceStartsAtOnceWithoutACountdown)
{
    GameRig rig({}, TestTrackFolder(1));
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    WorldManager* world = Managers::World();
    ASSERT_NE(world->PlayerCar(), nullptr);
    int timer = 0;
    WorldManager::SceneHooks hooks;
    hooks.updateRaceTimer = [&timer](int, const std::string&) { ++timer; };
    world->SetScene(hooks);
    world->StartRace(false, false);
    // Checked before a single frame has run: the car must be released within StartRace itself.
    EXPECT_TRUE(world->PlayerCar()->IsActive());
    // 6.75 s of game time, longer than the 4.0 s of a whole countdown, so a timer started by
    // mistake would have ticked.
    rig.RunUntil([] { return false; }, 300);
    EXPECT_EQ(timer, 0);
    EXPECT_FALSE(world->IsMultiplayerRace());
}

} // namespace

namespace {

TEST(GameplayScene, MissingAManagerStopsStartupWithAClearError)
{
    // The process id keeps test processes that run at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("skyport-nomanager-" + std::to_string(getpid()));
    CodeBase::Testing::WriteTestTrackData(SKYPORT_DATA_DIR, folder, 1);
    // Registered at once, so the folder also goes when a failed assertion leaves the test before
    // the removal on its last line.
    Engine::RemoveAtExit(folder);
    const auto scene = folder / "Scenes" / "Gameplay.json";
    std::ifstream in(scene);
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::size_t type = json.find("\"type\": \"WorldManager\"");
    ASSERT_NE(type, std::string::npos);
    // The entry is cut out as text: from the last brace before the type to the comma after its
    // closing brace, so the list around it stays valid JSON. This relies on an entry without
    // nested braces that is followed by another one.
    const std::size_t open = json.rfind('{', type);
    const std::size_t close = json.find('}', type);
    json.erase(open, json.find(',', close) - open + 1);
    // The camera's follower names the world manager too; a scene without one
    // has no such reference either.
    json = std::regex_replace(json, std::regex(R"("_world":\s*\{[^}]*"WorldManager"\s*\},?)"), "");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the rig reads the folder.
    std::ofstream(scene, std::ios::trunc) << json;

    GameRig rig({}, folder);
    // Start-up runs here without Boot, since the result under test is the exit code of a game that
    // gives up: 1, and no game loop.
    EXPECT_EQ(rig.game.RunHeadless(std::nullopt), 1);
    EXPECT_TRUE(rig.Logged("Start-up cannot go on: the gameplay scene root lacks its WorldManager"));
    EXPECT_FALSE(rig.game.InGameLoop());
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

TEST(RaceReward, TheRaceCompleteBonusIsPaidOncePerRace)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    auto& gameProgress = rig.Service<CodeBase::Race::IGameProgressService>();
    auto& record = rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>().Progress();
    record.LevelId = 12;
    // Emptied so that the coins in the record after the claim are exactly the reward.
    record.Money.Coins = 0;
    gameProgress.Reset();
    gameProgress.PickupCoin();
    gameProgress.AddRaceCompleteBonus();
    gameProgress.AddRaceCompleteBonus();
    // 96 in all: the coin adds 1 and the 85 counts once, although the bonus was asked for twice.
    EXPECT_EQ(gameProgress.CoinsReward(), 10 + 1 + 85);
    gameProgress.ClaimReward();
    // The first claim brings the reward down to 0, so the second has nothing left to pay.
    gameProgress.ClaimReward();
    EXPECT_EQ(record.Money.Coins, 96);
    EXPECT_EQ(gameProgress.CoinsReward(), 0);

    // The next race may earn its own bonus.
    gameProgress.Reset();
    // Reset opens the bonus again. The coin of the race before is gone from the sum, which is now
    // 95.
    gameProgress.AddRaceCompleteBonus();
    EXPECT_EQ(gameProgress.CoinsReward(), 10 + 85);
}

} // namespace

namespace {

// A start rule with a head start for the first rival.
struct HeadStart final : CodeBase::Race::IRaceStartSchedule {
    // Gives the first rival a lead of 2.5 s and the others none. It writes to the first lead
    // without a check, so it needs at least one rival. The first two steps, 1.5 + 2.0, put the
    // player's start at 3.5 s and so the first rival's at 3.5 - 2.5 = 1.0 s.
    CodeBase::Race::RaceStartPlan PlanFor(int rivalsCount, float) const override
    {
        std::vector<float> leads(static_cast<std::size_t>(rivalsCount), 0.0f);
        leads[0] = 2.5f;
        return CodeBase::Race::RaceStartPlan({1.5f, 2.0f, 0.5f, 0.5f, 0.5f}, leads, 2);
    }
};

// A race mode that only supplies the start rule; the result handlers are empty because the test
// ends before any result.
struct HeadStartMode final : CodeBase::Race::IRaceMode {
    CodeBase::Race::RaceModeRules rules{false, false, std::make_shared<HeadStart>()};
    const CodeBase::Race::RaceModeRules& Rules() const override { return rules; }
    void ApplyRaceResults(bool) override { }
    void ShowResultScreen() override { }
    void ShowFailScreen() override { }
    void Exit() override { }
};

TEST(RaceWorldHeadStart, ARivalWithALeadGoesFirstOnceShownAndTheStandingsBeginThen)
{
    GameRig rig({}, TestTrackFolder(3));
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    HeadStartMode mode;
    auto& modes = rig.Service<CodeBase::Race::IRaceModeService>();
    // Selected before StartRace, so that the plan checked below comes from this mode's schedule.
    modes.Select(mode);
    WorldManager* world = Managers::World();
    ASSERT_EQ(world->Rivals().size(), 2u);
    const double start = rig.world.GetTime().time;
    world->StartRace(false, false);
    ASSERT_NEAR(world->StartPlan()->PlayerStart(), 3.5f, 1e-5f);

    // -1 means not seen yet; each time is written once, on the first frame its condition holds.
    double rivalGone = -1.0;
    double playerGone = -1.0;
    double otherRivalGone = -1.0;
    double standings = -1.0;
    rig.RunUntil(
        [&] {
            const double now = rig.world.GetTime().time - start;
            if (rivalGone < 0.0 && world->Rivals()[0]->IsActive())
                rivalGone = now;
            if (otherRivalGone < 0.0 && world->Rivals()[1]->IsActive())
                otherRivalGone = now;
            if (playerGone < 0.0 && world->PlayerCar()->IsActive())
                playerGone = now;
            if (standings < 0.0 && world->IsUpdating())
                standings = now;
            // Stops on the frame the player goes. The other rival is looked at earlier in the same
            // pass, so if it starts with the player both get the same time, and if it came later
            // it would stay at -1 and fail.
            return playerGone >= 0.0;
        },
        600);
    EXPECT_GE(rivalGone, 1.0 - FrameGameSeconds);
    EXPECT_LE(rivalGone, 1.0 + 2 * FrameGameSeconds) << "its model shows within 1 s, before its start at 1.0 s";
    // The standings must not wait for the player: they run from the moment the first car leaves,
    // 2.5 s earlier.
    EXPECT_NEAR(standings, rivalGone, FrameGameSeconds);
    EXPECT_NEAR(playerGone, 3.5, 2 * FrameGameSeconds);
    EXPECT_NEAR(otherRivalGone, playerGone, 1e-9) << "a rival without a lead goes with the player";
    // The mode is a local object and is destroyed before the rig, so the service is turned back to
    // its default while the mode still exists.
    modes.SelectDefault();
}

} // namespace

namespace {

// The race's cars joined to the cars' features and the scene above the race:
// a race built in the whole game, with the scene's own hooks in place.
class RaceJoin : public ::testing::Test {
protected:
    RaceJoin()
        : rig({}, TestTrackFolder(5))
    {
    }
    void SetUp() override
    {
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
        world = Managers::World();
        ASSERT_NE(world->PlayerCar(), nullptr) << "the test track was not built";
    }
    // Returns as soon as the player's car is released, which may be before the countdown has
    // finished.
    void RunUntilRacing()
    {
        world->StartRace(false, false);
        ASSERT_TRUE(rig.RunUntil([this] { return world->PlayerCar()->IsActive(); }, 600));
    }
    GameRig rig;
    WorldManager* world = nullptr;
};

TEST_F(RaceJoin, ThePlayersCarCarriesItsFeedbackCoinsTricksAndSound)
{
    using namespace CodeBase::Cars::Core;
    CarController& car = *world->PlayerCar();
    EXPECT_NE(dynamic_cast<PlayerCarPresenter*>(&car.Presenter()), nullptr) << "the scene's presenter";
    EXPECT_NE(car.GetComponent<CarCoinCollector>(), nullptr);
    EXPECT_NE(car.GetComponent<TricksRotation>(), nullptr);
    EXPECT_NE(car.GetComponent<CodeBase::Race::PlayerStatsTracker>(), nullptr);
    auto* sound = car.GetComponentInChildren<CarSoundWrapper>(true);
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(sound->_carSound.Get(), nullptr);
    EXPECT_NE(car.CurrentCarModel(), nullptr) << "the game's model factory builds its model";
    auto* follower = rig.world.FindObjectOfType<CodeBase::Race::PlayerCarFollower>(true);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->Target(), &car) << "the chase camera follows the race's car";
}

TEST_F(RaceJoin, EveryRivalStuntsAndDrawsItsOwnFeverScale)
{
    using namespace CodeBase::Cars::Core;
    ASSERT_EQ(world->Rivals().size(), 4u);
    std::vector<float> scales;
    for (const auto* rival : world->Rivals()) {
        EXPECT_NE(rival->GetComponent<StuntAI>(), nullptr);
        EXPECT_NE(rival->GetComponent<TricksRotation>(), nullptr);
        // Compares identity: the stunt driver found on the object has to be the rival's own brain,
        // not another component with that interface.
        EXPECT_EQ(rival->GetComponent<IStuntDriver>(), rival);
        EXPECT_NE(rival->Car()->CurrentCarModel(), nullptr);
        scales.push_back(rival->Car()->FeverMode()->FeverScale());
    }
    // Sorting brings equal scales side by side, so finding no equal neighbours means that all four
    // differ.
    std::sort(scales.begin(), scales.end());
    EXPECT_EQ(std::adjacent_find(scales.begin(), scales.end()), scales.end())
        << "each rival's scale comes from the game's generator, not a fixed seed of its own";
}

TEST_F(RaceJoin, ACoinThePlayerCollectsGrowsTheRaceReward)
{
    RunUntilRacing();
    auto& progress = rig.Service<CodeBase::Race::IGameProgressService>();
    const int before = progress.CoinsReward();
    Engine::Object* coin = rig.world.CreateObject("Coin");
    coin->SetTag("coin");
    auto& trigger = coin->AddComponent<Engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    // The contact is delivered by hand, which tests the collector and the reward without driving
    // the car into the coin.
    world->PlayerCar()->GetComponent<CodeBase::Cars::Core::CarCoinCollector>()->OnTriggerEnter(trigger);
    EXPECT_EQ(progress.CoinsReward(), before + 1);
    EXPECT_FALSE(coin->ActiveSelf());
}

TEST_F(RaceJoin, ThePlayersTricksCountInTheStatisticsAndScore)
{
    RunUntilRacing();
    auto& stats = rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>().Progress().Stats;
    // A copy of the count before the tricks; stats itself is a reference and shows the new value
    // afterwards.
    const int tricks = stats.Tricks;
    const double points = Managers::Score()->RaceScores();
    auto* turns = world->PlayerCar()->GetComponent<CodeBase::Cars::Core::TricksRotation>();
    // The events are raised directly, so no real stunt is needed. A spin, a reverse drift and a
    // twist make the three tricks counted below.
    turns->Spin360Performed.Invoke();
    turns->BackwardPerformed.Invoke();
    world->PlayerCar()->TwistPerformed.Invoke();
    EXPECT_EQ(stats.Tricks, tricks + 3);
    // A lower bound, so other points earned at the same moment do not break the test.
    EXPECT_GE(Managers::Score()->RaceScores() - points, 350.0) << "a spin and a reverse drift are paid";
}

TEST_F(RaceJoin, TheCamerasFollowTheRaceAndTheSlowMotionHandsTheTimeBack)
{
    CameraManager& camera = *Managers::Cam();
    // The race is built but not started, so this is the view that the change to "Race" is measured
    // against.
    EXPECT_EQ(camera.CurrentView(), "Start");
    RunUntilRacing();
    EXPECT_EQ(camera.CurrentView(), "Race");
    EXPECT_FLOAT_EQ(camera.BlendDefinition().time, WorldManager::CountdownCameraBlend);

    world->OnFinish(0);
    EXPECT_EQ(camera.CurrentView(), "Finish");
    EXPECT_TRUE(camera.IsFinishFlightRunning());
    // The slow motion is given a few frames to take hold before the scale is read.
    rig.RunUntil([] { return false; }, 20);
    EXPECT_LT(rig.world.GetTime().timeScale, 1.0f) << "the finish slows the game down";
    // The finish leads through the game-over state and the win screen's
    // button to the next race.
    ASSERT_TRUE(rig.RunUntilState("GameOverState", 600));
    ASSERT_TRUE(rig.RunUntil([] { return TapResultScreen(); }, 240));
    ASSERT_TRUE(LeadOnToTheNextRace(rig, 900));
    // Compared exactly, as is the physics step: the normal values must be back in full, since any
    // remainder of the slow motion would carry over into the next race.
    EXPECT_EQ(rig.world.GetTime().timeScale, 1.35f);
    EXPECT_EQ(rig.world.GetTime().fixedDeltaTime, 0.02f);
    EXPECT_EQ(camera.CurrentView(), "Start");
    EXPECT_FALSE(world->Fx().IsSlowMotionRunning());
}

} // namespace
