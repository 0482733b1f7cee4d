#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cars/CarController.h"
#include "core/IGameProgressService.h"
#include "core/IPersistentProgressService.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Object.h"
#include "game/Managers.h"
#include "game/testing/GameRig.h"
#include "garage/GiftScreen.h"
#include "race/RouteSteering.h"
#include "track/RaceTrack.h"
#include "ui/EndGameUI.h"
#include "ui/HomeScreenState.h"
#include "ui/InGameUI.h"
#include "ui/SteeringWheelController.h"

namespace {

using CodeBase::Testing::GameRig;

// A whole race played as a player plays it, by the pointer alone: play on
// the home screen, one finger held and slid sideways for the steering (the
// slide follows the computer drivers' steering rule), the win screen's plain
// claim; the coins are then in the player's record.
TEST(TouchRace, APointerPlaysARaceToTheWinScreenAndItsClaimPaysIntoTheSave)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    ASSERT_TRUE(
        rig.RunUntil([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 120));
    rig.RunUntil([] { return false; }, 5); // laid out
    auto& saved = rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>();
    const int coinsBefore = saved.Progress().Money.Coins;
    const int levelBefore = saved.Progress().LevelId;

    rig.Tap(*Managers::UI()->HomeScreen()->PlayButton.Get()->GetObject(), 0);
    ASSERT_TRUE(rig.RunUntil([] { return Managers::Input()->IsActive(); }, 600));
    CodeBase::UI::SteeringWheelController& wheel = *Managers::UI()->InGameUi()->SteeringWheel.Get();
    ASSERT_EQ(wheel.Controls(), ControlsType::HorizontalSlide);

    CodeBase::Cars::Core::CarController& car = *Managers::World()->PlayerCar();
    CodeBase::Race::RouteSteering steering;
    steering.SetRoute(Managers::World()->Track()->Route(), car.Position(), car.GetObject()->GetTransform().Forward());
    // One finger down low in the middle of the screen for the whole race.
    const Engine::Vector2 start{270.0f, 200.0f};
    const float slidePerFullTurn
        = rig.game.Input().State().screenDpi / CodeBase::UI::SteeringWheelController::SliderSensitivity;
    rig.game.Input().PointerDown(start);
    ASSERT_TRUE(rig.RunUntil([] { return Managers::Input()->IsPressed(); }, 10)) << "the finger holds the steering";
    int racingFrames = 0;
    bool lifted = false;
    int touchesAgain = 0;
    float largestTurn = 0.0f;
    float wanted = 0.0f;
    float largestMiss = 0.0f;
    const bool won = rig.RunUntil(
        [&] {
            if (Managers::UI()->IsShown<CodeBase::UI::EndGameUI>())
                return true;
            if (lifted) {
                rig.game.Input().PointerDown(start);
                lifted = false;
                return false;
            }
            if (Managers::Input()->IsActive() && !Managers::Input()->IsPressed()) {
                // The control switches on afresh once it has appeared and
                // lets go of a finger already down: lift it for a frame,
                // touch again, as a player would.
                rig.game.Input().PointerUp(start);
                lifted = true;
                ++touchesAgain;
                return false;
            }
            if (car.IsActive() && Managers::Input()->IsPressed()) {
                // The car's input is the slide's share of a full turn.
                // The slide of the frame before has reached the car by now.
                largestMiss = std::max(largestMiss, std::abs(car.Input().Current().Steering - wanted));
                const float input = -steering.Step(car.Position(), car.VelocityDirection());
                wanted = input;
                rig.game.Input().PointerMove({start.x + input * slidePerFullTurn, start.y});
                ++racingFrames;
                largestTurn = std::max(largestTurn, std::abs(car.Input().Current().Steering));
            }
            return false;
        },
        60 * 60 * 4);
    rig.game.Input().PointerUp(start);
    ASSERT_TRUE(won) << "the race ends on the win screen";
    EXPECT_TRUE(rig.Service<CodeBase::Race::IGameProgressService>().IsFinished());
    EXPECT_GT(racingFrames, 60 * 10) << "a whole race, not a shortcut to its end";
    EXPECT_GT(largestTurn, 0.5f) << "the slide turned the car";
    EXPECT_LT(largestMiss, 0.05f) << "the car steers as the finger slides";
    EXPECT_LE(touchesAgain, 1) << "a held finger keeps the steering for the whole race";
    CodeBase::UI::EndGameUI& win = *Managers::UI()->Screen<CodeBase::UI::EndGameUI>();
    EXPECT_TRUE(win.Won());
    const int reward = rig.Service<CodeBase::Race::IGameProgressService>().CoinsReward();
    EXPECT_GT(reward, 0);

    CodeBase::UI::ClaimButtonsGroup& claims = *win._claimButtons.Get();
    CodeBase::UI::ClaimRewardButton* plain = nullptr;
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            for (auto* button : {claims._claimOfflineButton.Get(), claims._claimSingleButton.Get()})
                if (button->GetObject()->ActiveInHierarchy())
                    plain = button;
            return plain != nullptr;
        },
        600));
    rig.RunUntil([] { return false; }, 30); // faded in
    rig.Tap(*plain->GetObject(), 0);
    // The gift screen after a won race, then its way back home.
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::Garage::GiftScreen>(); }, 600));
    CodeBase::Garage::BackToMenuButton& back = *Managers::UI()->Screen<CodeBase::Garage::GiftScreen>()->_backToMenuButton.Get();
    ASSERT_TRUE(rig.RunUntil([&] { return back.GetObject()->ActiveInHierarchy(); }, 600));
    rig.RunUntil([] { return false; }, 30); // faded in
    rig.Tap(*back.GetObject(), 0);
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 600));
    EXPECT_EQ(saved.Progress().Money.Coins, coinsBefore + reward);
    EXPECT_EQ(saved.Progress().LevelId, levelBefore + 1);
    EXPECT_NE(rig.preferences.GetString("progress").find("\"Coins\":" + std::to_string(coinsBefore + reward)),
        std::string::npos)
        << "the saved record holds the coins";
}

} // namespace
