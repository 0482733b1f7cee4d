// A scene opened on its own, without the start-up object, sends the game
// through scene "Initial" so that start-up runs as it always does.
#include <gtest/gtest.h>

#include "game/GameBootstrapper.h"
#include "game/GameRunner.h"
#include "game/testing/GameRig.h"

namespace {

using CodeBase::Testing::GameRig;

TEST(GameRunnerTest, ASceneOpenedAloneStartsTheGameThroughInitial)
{
    GameRig rig;
    Engine::Object* stray = rig.world.CreateObject("Work in progress");
    stray->AddComponent<CodeBase::Infrastructure::GameRunner>();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    EXPECT_TRUE(rig.Logged("scene: Gameplay"));
    // Only one start-up object, however many times the runner was woken.
    rig.world.RunFrames(2);
    EXPECT_EQ(rig.world.FindObjectsOfType<CodeBase::Infrastructure::GameBootstrapper>(true).size(), 1u);
}

} // namespace
