/*
 * Checks the pace on a straight road where z equals the distance in metres, so cars can be placed
 * directly by distance. The fixture builds the world and the spline, and the tests then read
 * either the target or the eased correction, with the rules of a default RivalRendezvous.
 */
#include "trials/RendezvousPace.h"

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "trials/RivalRendezvous.h"

namespace CodeBase::Trials {
namespace {

// A 600 m straight road along +z with two cars on it.
class RendezvousPaceTest : public ::testing::Test {
protected:
    RendezvousPaceTest()
    {
        Engine::Object* roadObject = world.CreateObject("Road");
        road = &roadObject->AddComponent<Engine::Spline>();
        road->SetPoints({Engine::SplinePoint({0, 0, 0}), Engine::SplinePoint({0, 0, 300}), Engine::SplinePoint({0, 0, 600})});
        road->Rebuild();
        player = world.CreateObject("Player");
        rival = world.CreateObject("Rival");
    }

    void Place(float playerMetres, float rivalMetres)
    {
        player->GetTransform().SetPosition({0, 0, playerMetres});
        rival->GetTransform().SetPosition({0, 0, rivalMetres});
    }

    Engine::World world;
    Engine::Spline* road = nullptr;
    Engine::Object* player = nullptr;
    Engine::Object* rival = nullptr;
    RivalRendezvous defaults;
};

struct TargetCase {
    float player, rival, target;
};

class RendezvousTarget : public RendezvousPaceTest, public ::testing::WithParamInterface<TargetCase> { };

TEST_P(RendezvousTarget, TheRivalIsSlowedWhenFarAheadAndSpedUpWhenCloseOrBehind)
{
    Place(GetParam().player, GetParam().rival);
    RendezvousPace pace(*road, *player, *rival, defaults.Rules());
    EXPECT_NEAR(pace.TargetCorrection(), GetParam().target, 1e-3f);
}

// The gap is 20 m. A rival 40 m ahead hits the lower limit, one 20 m ahead is on target, and those
// level or 10 m ahead both hit the upper limit. The last two players are outside the window, so
// the target is 1 however far off the rival is.
INSTANTIATE_TEST_SUITE_P(RendezvousPace, RendezvousTarget,
    ::testing::Values(TargetCase{150, 190, 0.75f}, TargetCase{150, 170, 1.0f}, TargetCase{150, 150, 1.25f},
        TargetCase{150, 160, 1.25f}, TargetCase{50, 300, 1.0f}, TargetCase{260, 400, 1.0f}));

TEST_F(RendezvousPaceTest, OutsideTheWindowTheCorrectionEasesBackByFivePercentACall)
{
    Place(150, 190);
    RendezvousPace pace(*road, *player, *rival, defaults.Rules());
    // One call covers a twentieth of the way from 1 to 0.75, giving 0.9875, which the rival's own
    // scale doubles to 1.975.
    EXPECT_FLOAT_EQ(pace.SpeedScale(2.0f), (1.0f + (0.75f - 1.0f) * 0.05f) * 2.0f);
    const float inside = pace.Correction();
    Place(255, 190);
    pace.SpeedScale(1.0f);
    EXPECT_NEAR(pace.Correction(), inside + (1.0f - inside) * 0.05f, 1e-6f);
}

TEST_F(RendezvousPaceTest, ThePacedRivalIsItsGapAheadWhenThePlayerReachesTheMark)
{
    // Both drive 30 m/s; the rival starts 40 m ahead, twice the gap.
    RendezvousPace pace(*road, *player, *rival, defaults.Rules());
    float a = 60.0f;
    float b = 100.0f;
    const float step = 0.02f;
    // The player moves 0.6 m a step whatever the pace, so the loop ends; the scale acts on the
    // rival alone.
    while (a < defaults._playerMark) {
        Place(a, b);
        const float scale = pace.SpeedScale(1.0f);
        a += 30.0f * step;
        b += 30.0f * scale * step;
    }
    // The correction lags behind its target and weakens as the error shrinks, so the gap is
    // approached, not met exactly.
    EXPECT_NEAR(b - a, defaults._rivalMark - defaults._playerMark, 3.0f);
}

} // namespace
} // namespace CodeBase::Trials
