/*
 * Checks the road geometry helpers against values that can be worked out by hand. RoadLine is
 * tested on samples placed along +Z and then on a surface built from a real spline, which ties its
 * numbers to the generator's channel settings. RoadPieces is read from a surface that is never
 * rebuilt, and RoadTop is tried on a level face and on one with a raised corner.
 */
#include "track/RoadLine.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/RoadPieces.h"
#include "track/RoadTop.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;

// With x and y at 0, a sample's z is also its distance from a first sample at 0. Fields not set
// here keep the SplineSample defaults.
Engine::SplineSample SampleAt(float z, double percent, Vector3 up = Vector3::Up())
{
    Engine::SplineSample sample;
    sample.position = {0.0f, 0.0f, z};
    sample.up = up;
    sample.percent = percent;
    return sample;
}

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(RoadLineTest, DistancesMapToFractionsPerSpan)
{
    // Ten metres in one span, so a fraction is the distance over 10. The cases include distances
    // before the start and past the end, which clamp, and one exactly on the last sample.
    const RoadLine two({SampleAt(0, 0.0), SampleAt(10, 1.0)}, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(two.Length(), 10.0f);
    const struct {
        float distance;
        double fraction;
    } cases[] = {{2.5f, 0.25}, {-1.0f, 0.0}, {50.0f, 1.0}, {10.0f, 1.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(two.FractionAt(c.distance), c.fraction) << c.distance;

    // A repeated position: cumulative distances 0, 1, 1, 3.
    const RoadLine repeated({SampleAt(0, 0.0), SampleAt(1, 0.3), SampleAt(1, 0.4), SampleAt(3, 1.0)}, 0.0f, 0.0f);
    // 2 m is halfway through the third span, which runs from 1 m to 3 m. Each span takes a third
    // of the fraction range whatever its length.
    EXPECT_NEAR(repeated.FractionAt(2.0f), (2.0 + 0.5) / 3.0, 1e-6);
    // Two samples stand at 1 m. The search settles on the first, so the answer is 1/3 and not 2/3.
    EXPECT_NEAR(repeated.FractionAt(1.0f), 1.0 / 3.0, 1e-6);
}

TEST(RoadLineTest, PercentsInterpolateAndInvert)
{
    const RoadLine line({SampleAt(0, 0.2), SampleAt(5, 0.4), SampleAt(10, 0.8)}, 0.0f, 0.0f);
    // 0.75 of two spans is 1.5: halfway through the second, between 0.4 and 0.8.
    EXPECT_DOUBLE_EQ(line.PercentAt(0.75), 0.6);
    EXPECT_DOUBLE_EQ(line.FractionOfPercent(0.6), 0.75);
    EXPECT_DOUBLE_EQ(line.FractionOfPercent(0.0), 0.0) << "clamped to the first sample";
    EXPECT_DOUBLE_EQ(line.FractionOfPercent(1.0), 1.0) << "clamped to the last sample";
    // The line's end belongs to the last span at position 1; a span 2 would need a fourth sample.
    const auto [span, within] = line.SpanAt(1.0);
    EXPECT_EQ(span, 1);
    EXPECT_DOUBLE_EQ(within, 1.0);

    const RoadLine backwards({SampleAt(0, 0.8), SampleAt(10, 0.2)}, 0.0f, 0.0f);
    EXPECT_THROW(backwards.FractionOfPercent(0.5), std::invalid_argument);
}

TEST(RoadLineTest, AtGivesSampleFramesRaisedToTheTopFace)
{
    // A first channel of scale y 0.4 and offset y 0.1 on a level road: the top
    // lies 0.3 above the spline.
    const RoadLine line({SampleAt(0, 0.0), SampleAt(10, 0.5), SampleAt(20, 1.0)}, 0.2f, 0.1f);
    ExpectNear(line.At(0.5).Position, {0.0f, 0.3f, 10.0f});
    ExpectNear(line.At(1.0).Position, {0.0f, 0.3f, 20.0f});
    EXPECT_FLOAT_EQ(line.At(1.0).Distance, 20.0f);
    // A quarter of two spans is half of the first one, so 5 of its 10 metres.
    EXPECT_FLOAT_EQ(line.At(0.25).Distance, 5.0f);

    const RoadLine flat({SampleAt(0, 0.0), SampleAt(10, 1.0)}, 0.0f, 0.0f);
    ExpectNear(flat.At(0.5).Position, {0.0f, 0.0f, 5.0f});
}

TEST(RoadLineTest, AnEmptyLineHasNoLengthAndRefusesToBeSampled)
{
    // One sample is below MinSamples. The line can still be made and measured; sampling it is what
    // throws.
    const RoadLine empty({SampleAt(0, 0.0)}, 0.0f, 0.0f);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FLOAT_EQ(empty.Length(), 0.0f);
    EXPECT_THROW(empty.At(0.5), std::logic_error);
    EXPECT_THROW(empty.FractionAt(1.0f), std::logic_error);
}

TEST(RoadLineTest, ReadsTheSurfaceAsBuilt)
{
    Engine::World world;
    Engine::Object* road = world.CreateObject("Road");
    auto& spline = road->AddComponent<Engine::Spline>();
    spline.SetPoints({Engine::SplinePoint({0, 0, 0}), Engine::SplinePoint({0, 0, 40})});
    auto& surface = road->AddComponent<Engine::SplineBlockGenerator>();
    surface.SetSpline(&spline);
    surface.GetChannel(0).minScale = {20.0f, 1.0f, 1.0f};
    surface.GetChannel(0).minOffset = {0.0f, -0.5f};

    // A line holds the samples it was given when made, so this one stays empty and a second has to
    // be made after Rebuild.
    EXPECT_TRUE(RoadLine(surface).IsEmpty()) << "nothing built yet";
    surface.Rebuild();
    const RoadLine line(surface);
    ASSERT_FALSE(line.IsEmpty());
    EXPECT_NEAR(line.Length(), 40.0f, 1e-3f);
    // Blocks lowered by half their height: the top is level with the spline.
    EXPECT_NEAR(line.At(0.5).Position.y, 0.0f, 1e-5f);
    // The scale of 1 is halved, the offset is passed on unchanged; together they cancel out.
    EXPECT_EQ(RoadLine::CubeOf(surface), std::make_pair(0.5f, -0.5f));
}

TEST(RoadPiecesTest, OneEntryPerChannelOrderedByFrom)
{
    Engine::World world;
    auto& surface = world.CreateObject("Road")->AddComponent<Engine::SplineBlockGenerator>();
    // A new generator already has channel 0. It gets the later half of the road here, so the
    // result is ordered only if Of sorts.
    surface.GetChannel(0).clipFrom = 0.5;
    surface.GetChannel(0).clipTo = 1.0;
    surface.GetChannel(0).count = 0;
    Engine::SplineBlockChannel& first = surface.AddChannel();
    first.clipFrom = 0.0;
    first.clipTo = 0.5;
    first.count = 4;

    const std::vector<RoadPieces> pieces = RoadPieces::Of(surface);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(pieces[0].From, 0.0);
    EXPECT_EQ(pieces[0].Count, 4);
    EXPECT_DOUBLE_EQ(pieces[1].From, 0.5);
    EXPECT_EQ(pieces[1].Count, 1) << "a block count of 0 counts as 1";
    // Joint 1 of 4 over 0..0.5 is 0.5 * 1 / 4 = 0.125, and joint 4 is the range's end.
    EXPECT_DOUBLE_EQ(pieces[0].FractionAt(1), 0.125);
    EXPECT_DOUBLE_EQ(pieces[0].FractionAt(4), 0.5);
}

class RoadTopTest : public ::testing::Test {
protected:
    // Points straight along +Z with level axes and the default Size of 1, so a face of width 8
    // reaches 4 m to either side.
    static RoadPoint Point(float z, float y = 0.0f)
    {
        RoadPoint point;
        point.Position = {0.0f, y, z};
        point.Forward = Vector3::Forward();
        point.Right = Vector3::Right();
        point.Up = Vector3::Up();
        return point;
    }
};

TEST_F(RoadTopTest, LiftOntoALevelFace)
{
    const RoadTop top = RoadTop::Between(Point(0), Point(10), 8.0f);
    ExpectNear(top.LeftStart(), {-4.0f, 0.0f, 0.0f});
    ExpectNear(top.RightEnd(), {4.0f, 0.0f, 10.0f});
    EXPECT_NEAR(top.LiftAt({1.0f, 0.0f, 3.0f}, Vector3::Up()), 0.0f, 1e-5f);
    // The lift is signed: a point 0.5 m above the face has to go down along the given direction to
    // reach it.
    EXPECT_NEAR(top.LiftAt({1.0f, 0.5f, 3.0f}, Vector3::Up()), -0.5f, 1e-5f);
    // The diagonal runs from the left start corner to the right end corner, so its crossing moves
    // from the left edge, 0, to the right edge, 1. On a level rectangle it does so evenly.
    EXPECT_FLOAT_EQ(top.SplitAt(0.0f, Vector3::Up()), 0.0f);
    EXPECT_FLOAT_EQ(top.SplitAt(1.0f, Vector3::Up()), 1.0f);
    EXPECT_NEAR(top.SplitAt(0.5f, Vector3::Up()), 0.5f, 1e-5f);
}

TEST_F(RoadTopTest, OnATwistedFaceTheLiftDependsOnTheHalf)
{
    // Raise the right end corner by 1 m: the left half (left start, right
    // end, left end) tilts, the right half (left start, right start, right
    // end) tilts differently.
    const RoadTop top({-4, 0, 0}, {4, 0, 0}, {-4, 0, 10}, {4, 1, 10});
    // Seen from above the diagonal is x = 0.8 z - 4. At z = 8 it passes x = 2.4, so -2 lies left
    // of it; at z = 2 it passes x = -2.4, so 2 lies right.
    const Vector3 left{-2.0f, 0.0f, 8.0f};
    const Vector3 right{2.0f, 0.0f, 2.0f};
    ASSERT_TRUE(top.IsInLeftHalf(left, Vector3::Up()));
    ASSERT_FALSE(top.IsInLeftHalf(right, Vector3::Up()));
    // Left half plane through (-4,0,0), (4,1,10), (-4,0,10): y = (x + 4) / 8.
    EXPECT_NEAR(top.LiftAt(left, Vector3::Up()), 0.25f, 1e-5f);
    // Right half plane through (-4,0,0), (4,0,0), (4,1,10): y = z / 10.
    EXPECT_NEAR(top.LiftAt(right, Vector3::Up()), 0.2f, 1e-5f);
    // A point on the diagonal belongs to the right half.
    EXPECT_FALSE(top.IsInLeftHalf({0.0f, 0.0f, 5.0f}, Vector3::Up()));
    // Seen along a direction in the face's plane nothing can be lifted.
    EXPECT_FLOAT_EQ(RoadTop::Between(Point(0), Point(10), 8.0f).LiftAt({0, 1, 5}, Vector3::Right()), 0.0f);
}

} // namespace
} // namespace CodeBase::Logic::Track
