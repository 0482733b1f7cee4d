#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Managers.h"
#include "game/testing/GameRig.h"
#include "ui/HomeScreenState.h"
#include "ui/InGameUI.h"

namespace {

using CodeBase::Testing::GameRig;

// A player's first click: the home screen's play button starts the race,
// and the race HUD takes over with its steering control switched on.
TEST(HomeScreenPlay, ClickingPlayStartsTheRaceUnderTheHud)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 120));
    rig.RunUntil([] { return false; }, 5); // laid out

    CodeBase::UI::HomeScreenState& home = *Managers::UI()->HomeScreen();
    const auto corners = home.PlayButton.Get()->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    const Engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    rig.game.Input().PointerDown(centre);
    rig.RunUntil([] { return false; }, 2);
    rig.game.Input().PointerUp(centre);

    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::InGameUI>(); }, 10));
    EXPECT_FALSE(home.GetObject()->ActiveSelf());
    EXPECT_TRUE(rig.RunUntil([] { return Managers::Input()->IsActive(); }, 60));
}

} // namespace
