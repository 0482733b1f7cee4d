// Coins on the track: a part's run on the outside of a bend, the bonus rows
// along the whole track and the rings of a bonus part.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/random/Random.h"
#include "track/BonusTrackCircleOfCoins.h"
#include "track/BonusTrackCoins.h"
#include "track/RacePartCoins.h"
#include "track/TrackCoin.h"
#include "track/TrackFeatureTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;
using Testing::Arc;
using Testing::Straight;

// Lists the direct children in child order. The tests index into the result, so they also pin down
// the order in which each builder adds its objects.
std::vector<Engine::Object*> CoinsUnder(const Engine::Object& container)
{
    std::vector<Engine::Object*> coins;
    for (std::size_t i = 0; i < container.GetTransform().ChildCount(); ++i)
        coins.push_back(&container.GetTransform().GetChild(i)->GetObject());
    return coins;
}

// The generator has a fixed seed, so the drawn runs repeat from one execution to the next.
// GoogleTest builds a new fixture for each test, so objects placed in one world never show up in
// another test.
class TrackCoinsTest : public ::testing::Test {
protected:
    Engine::World world;
    Engine::Random random{11};
    std::shared_ptr<const Engine::Template> coin = Testing::ShippedTemplate("Track/Coin");
    std::shared_ptr<const Engine::Template> cone = Testing::ShippedTemplate("Track/Cone");
};

TEST_F(TrackCoinsTest, ThreePartPathsGetFourteenGroupsOfTwelveBonusCoins)
{
    struct Case {
        int parts;
        std::size_t coins;
    };
    // With twelve coins to a group, 168 is fourteen groups and 48 is four. The case without parts
    // must still produce a container, just an empty one.
    for (const Case c : {Case{3, 168}, Case{1, 48}, Case{0, 0}}) {
        std::vector<PartPath*> parts;
        for (int i = 0; i < c.parts; ++i)
            parts.push_back(&Testing::MakeRoadPart(world, "P", {Straight(100.0f)}, Vector3(0, 0, 100.0f * i)));
        // The parts were placed 100 m apart and are 100 m long, so the road runs on without a gap
        // and part 2 starts at z = 200.
        const TrackPath path = Testing::MakeTrackPath(parts);
        Engine::Object* track = world.CreateObject("Track");
        BonusTrackCoins bonus(path, *track, coin);
        bonus.Create();
        ASSERT_NE(bonus.Container(), nullptr);
        const std::vector<Engine::Object*> coins = CoinsUnder(*bonus.Container());
        EXPECT_EQ(coins.size(), c.coins) << c.parts << " part paths";
        if (c.parts == 3) {
            // Rows 7 m apart, 0.5 m up, scaled 0.78, the coin's tag on every one.
            EXPECT_NEAR(coins[0]->GetTransform().Position().x, -7.0f, 1e-3f);
            EXPECT_NEAR(coins[1]->GetTransform().Position().x, 0.0f, 1e-3f);
            EXPECT_NEAR(coins[2]->GetTransform().Position().x, 7.0f, 1e-3f);
            EXPECT_NEAR(coins[0]->GetTransform().Position().y, 0.5f, 1e-3f);
            EXPECT_NEAR(coins[0]->GetTransform().LocalScale().x, 0.78f, 1e-6f);
            EXPECT_TRUE(coins[0]->CompareTag("coin"));
            // The last row at track position 2.77: part 2, parameter 0.77.
            EXPECT_NEAR(coins.back()->GetTransform().Position().z, 200.0f + 77.0f, 0.5f);
        }
    }
}

TEST_F(TrackCoinsTest, ARunLiesOnTheOutsideOfItsBendAndFurtherOutOnHarderRaces)
{
    struct Case {
        std::vector<RoadCourseStep> road;
        float difficulty;
        float side; // +1 right, -1 left of the road
        float distance;
    };
    // The first two roads mirror each other, so the expected side flips with them; a road without
    // a bend falls back to the left. Difficulty 0 puts the run 2.8 m from the middle of the road
    // and difficulty 1 puts it at 5.2 m.
    const Case cases[] = {
        {{Straight(40.0f), Arc(60.0f, -60.0f), Arc(60.0f, 60.0f), Straight(40.0f)}, 0.0f, 1.0f, 2.8f},
        {{Straight(40.0f), Arc(60.0f, 60.0f), Arc(60.0f, -60.0f), Straight(40.0f)}, 1.0f, -1.0f, 5.2f},
        {{Straight(200.0f)}, 0.0f, -1.0f, 2.8f},
    };
    for (const Case& c : cases) {
        PartPath& path = Testing::MakeRoadPart(world, "Bend", c.road);
        auto& coins = path.GetObject()->AddComponent<RacePartCoins>();
        coins.SetRoadSpline(path.RoadSpline());
        coins.SetPartPath(&path);
        // The spawn sits in the first bend, 60 m along.
        coins.SetSpawnDistances({60.0f});
        coins.SetPrefab(coin).Create(random, c.difficulty);
        ASSERT_NE(coins.Container(), nullptr);
        const std::vector<Engine::Object*> placed = CoinsUnder(*coins.Container());
        ASSERT_EQ(placed.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            // The start is drawn at random, so the expected positions are measured from the
            // reported StartPercent. Coins follow at steps of 0.018 of the spline, which puts the
            // fifth one 0.072 past the first.
            const Engine::SplineSample sample = path.RoadSpline()->Evaluate(coins.StartPercent() + i * 0.018);
            const Vector3 expected = sample.position + sample.right * (c.side * c.distance) + Vector3(0, 0.5f, 0);
            const Vector3 actual = placed[static_cast<std::size_t>(i)]->GetTransform().Position();
            EXPECT_NEAR((actual - expected).Magnitude(), 0.0f, 1e-3f) << i;
        }
        // The run's stretch is kept free of checkpoints.
        ASSERT_EQ(path.SubSegments().size(), 1u);
        // The reserved stretch is wider than the run: it opens 0.06 before the first coin and
        // closes 0.16 after it, 0.22 of the part in all. On the 200 m straight that is 44 m.
        EXPECT_NEAR(path.SubSegments()[0].Begin, path.Length() * (coins.StartPercent() - 0.06), 0.01f);
        EXPECT_NEAR(path.SubSegments()[0].End, path.Length() * (coins.StartPercent() + 0.16), 0.01f);
        // Travel turns the 60 m into a spline percent, because the start is drawn as an offset in
        // percent. On the 200 m straight the spawn is at 0.3, so the run starts between 0.255 and
        // 0.29.
        const double spawn = path.RoadSpline()->Travel(0.0, 60.0);
        EXPECT_GE(coins.StartPercent(), spawn - 0.045 - 1e-6);
        EXPECT_LE(coins.StartPercent(), spawn - 0.01 + 1e-6);
    }
}

// The start is random, so this test draws many runs and works back from each start to the control
// point it belongs to. Neither spawn distances nor a part path are set here.
TEST_F(TrackCoinsTest, WithoutSpawnsTheRunStartsAtAControlPointFromTwoToCountMinusTwo)
{
    PartPath& path = Testing::MakeRoadPart(world, "Short", {Straight(50.0f)});
    ASSERT_EQ(path.RoadSpline()->PointCount(), 6);
    std::set<int> drawn;
    // With only three points to choose from, 200 draws leave practically no chance of missing one.
    // Each pass adds another component to the same object.
    for (int i = 0; i < 200; ++i) {
        auto& coins = path.GetObject()->AddComponent<RacePartCoins>();
        coins.SetRoadSpline(path.RoadSpline());
        coins.SetPrefab(coin).Create(random, 0.0f);
        for (int k = 0; k < 6; ++k) {
            const double t = path.RoadSpline()->GetPointPercent(k);
            // A start belongs to point k when it lies 0.01 to 0.045 before it, the same offsets as
            // for a spawn. The window is 0.035 wide, so points further apart than that cannot both
            // claim a start.
            if (coins.StartPercent() >= t - 0.045 - 1e-6 && coins.StartPercent() <= t - 0.01 + 1e-6)
                drawn.insert(k);
        }
    }
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 4}));
}

// CheckFits returns an empty optional when the road and its spawns are fine, and a value when they
// are refused.
TEST_F(TrackCoinsTest, SpawnsOffTheRoadAndRoadsTooShortAreRefused)
{
    PartPath& path = Testing::MakeRoadPart(world, "P", {Straight(100.0f)});
    const Engine::Spline& road = *path.RoadSpline();
    EXPECT_FALSE(RacePartCoins::CheckFits(road, {}).has_value());
    EXPECT_FALSE(RacePartCoins::CheckFits(road, {50.0f, 80.0f}).has_value());
    // One bad distance refuses the whole list, even next to a good one. The 2 m and 95 m spawns do
    // lie on the road, but the run would not: it could start at 0.02 - 0.045, before the road, or
    // end at 0.95 - 0.01 + 0.072 = 1.012, past it.
    for (float bad : {-5.0f, 0.0f, 2.0f, 95.0f, 100.0f, 250.0f, std::nanf("")})
        EXPECT_TRUE(RacePartCoins::CheckFits(road, {50.0f, bad}).has_value()) << bad;
    PartPath& tiny = Testing::MakeRoadPart(world, "Tiny", {Straight(20.0f)});
    EXPECT_LT(tiny.RoadSpline()->PointCount(), RacePartCoins::MinControlPoints);
    // The road itself is too short here, so even an empty spawn list is refused.
    EXPECT_TRUE(RacePartCoins::CheckFits(*tiny.RoadSpline(), {}).has_value());
}

TEST_F(TrackCoinsTest, ADefaultRingHoldsTwentyCoinsTwentyThreePointFourMetresOut)
{
    Engine::Object* holder = world.CreateObject("Ring");
    holder->GetTransform().SetPosition(Vector3(100, 0, 0));
    auto& ring = holder->AddComponent<BonusTrackCircleOfCoins>();
    ring.SetTemplates(coin, cone);
    // Nothing calls the ring directly; it builds itself once a frame runs, so the templates must
    // be set before this.
    world.RunFrames(1);
    ASSERT_NE(ring.Container(), nullptr);
    const std::vector<Engine::Object*> coins = CoinsUnder(*ring.Container());
    ASSERT_EQ(coins.size(), 20u);
    const Vector3 first = coins[0]->GetTransform().LocalPosition();
    // The first layer lies one step of 3.9 m outside a base of 19.5 m, which makes 23.4 m. Local
    // positions are compared, so the holder's own place at x = 100 does not matter.
    EXPECT_NEAR(first.x, 23.4f, 1e-4f);
    EXPECT_NEAR(first.y, 0.5f, 1e-6f);
    EXPECT_NEAR(first.z, 0.0f, 1e-4f);
    for (Engine::Object* c : coins) {
        const Vector3 p = c->GetTransform().LocalPosition();
        EXPECT_NEAR(std::hypot(p.x, p.z), 23.4f, 1e-3f);
    }
    // Twenty coins stand 18 degrees apart, so the sixth is at 90 degrees, on the z axis.
    EXPECT_NEAR(coins[5]->GetTransform().LocalPosition().z, 23.4f, 1e-3f); // a quarter turn on
}

TEST_F(TrackCoinsTest, ConesAndExtraLayersAddRingsFurtherOut)
{
    Engine::Object* holder = world.CreateObject("Ring");
    auto& ring = holder->AddComponent<BonusTrackCircleOfCoins>();
    ring.Coins.Layers = 2;
    ring.Coins.Count = 10;
    ring.UseCones = true;
    ring.Cones.Count = 8;
    ring.SetTemplates(coin, cone);
    world.RunFrames(1);
    const std::vector<Engine::Object*> items = CoinsUnder(*ring.Container());
    // Two layers of ten coins come first and the eight cones after them, 28 objects in all.
    ASSERT_EQ(items.size(), 10u * 2u + 8u);
    // The second child is the outer layer's coin at the same angle as the first, at 27.3 m. Both
    // layers are filled at one angle before the ring moves on to the next.
    EXPECT_NEAR(items[1]->GetTransform().LocalPosition().x, 19.5f + 2 * 3.9f, 1e-3f);
    // The last child is a cone, which stands on the ground while coins float 0.5 m up.
    EXPECT_NEAR(items.back()->GetTransform().LocalPosition().y, 0.0f, 1e-6f);
}

TEST_F(TrackCoinsTest, ACollectedCoinShowsAgainFromTheStartOfItsAnimation)
{
    Engine::Object* c = world.Instantiate(*coin);
    auto* trackCoin = c->GetComponent<TrackCoin>();
    ASSERT_NE(trackCoin, nullptr);
    // The animation has to be under way first, or the zero at the end would not show that Display
    // resets it.
    world.RunFrames(10);
    EXPECT_GT(trackCoin->AnimationTime(), 0.0f);
    // The car finds the coin through its tag and the interface cars know.
    auto* asSeenByCars = c->GetComponent<ICoin>();
    ASSERT_EQ(asSeenByCars, trackCoin);
    EXPECT_EQ(c->Tag(), ICoin::Tag);
    EXPECT_FALSE(asSeenByCars->IsCollected());
    asSeenByCars->PickUp();
    EXPECT_TRUE(asSeenByCars->IsCollected());
    EXPECT_FALSE(c->ActiveSelf());
    trackCoin->Display();
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(asSeenByCars->IsCollected());
    // An exact comparison works because Display assigns zero and no frame has run since.
    EXPECT_EQ(trackCoin->AnimationTime(), 0.0f);
}

} // namespace
} // namespace CodeBase::Logic::Track
