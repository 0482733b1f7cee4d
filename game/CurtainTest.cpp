// The curtain over a scene's first moments.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/Curtain.h"

namespace {

TEST(CurtainTest, StaysOpaqueThenFadesAndGoes)
{
    Engine::World world;
    Engine::Object* object = world.CreateObject("Curtain");
    auto& curtain = object->AddComponent<CodeBase::Infrastructure::Curtain>();
    float shown = -1.0f;
    curtain.SetOpacityTarget([&shown](float opacity) { shown = opacity; });

    // 0.4 s of game time: 24 frames at 1/60 s.
    world.RunFrames(23);
    EXPECT_FLOAT_EQ(shown, 1.0f);
    EXPECT_TRUE(object->ActiveSelf());

    world.RunFrames(5); // into the 0.15 s fade
    EXPECT_GT(shown, 0.0f);
    EXPECT_LT(shown, 1.0f);
    EXPECT_TRUE(object->ActiveSelf());

    world.RunFrames(10);
    EXPECT_FLOAT_EQ(shown, 0.0f);
    EXPECT_FALSE(object->ActiveSelf());
}

} // namespace
