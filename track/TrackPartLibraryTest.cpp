/*
 * Builds the authored track parts in a test world and checks the results. The tests list the paths
 * by folder and pass each to ExpectBuilds, which loads the template, has Build run the builder's
 * steps, and inspects road end, collision and layers before removing the part. The last test
 * instead checks that the numbered files a plan relies on exist, and that each location has a
 * proper start and finish.
 */
#include "track/TrackPartLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "track/PartPath.h"
#include "track/PartSurfaceLayer.h"
#include "track/SplineRoadCollider.h"
#include "track/TrackPartBuilder.h"
#include "track/TrackTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;

// Every authored part template under data/Track/Parts: it reads without a
// complaint, builds at every width its location gives it, and ends where the
// next part can take over.
class TrackPartContentTest : public Testing::TrackWorldTest {
protected:
    std::vector<std::string> PartsUnder(const char* folder) const { return database.ListAll(folder); }

    // Looks for the role right after any slash: "BonusPlatform" matches
    // ".../SkyCity/BonusPlatform3", and "Port/" matches the folder.
    static bool HasRole(const std::string& path, const char* role)
    {
        return path.find(std::string("/") + role) != std::string::npos;
    }

    // Builds the template as the track builder does, at the world origin.
    Engine::Object* Build(const TrackPartTemplate& part, float width, bool imposed)
    {
        // Each build gets a container of its own, so ExpectBuilds can clear everything away
        // through the part's parent.
        Engine::Object* container = world.CreateObject("Track");
        Vector3 chain = Vector3::Zero();
        TrackPartBuilder builder(*container, width);
        // The order matters: placing the part rebuilds its splines, and the width fitting has to
        // work on the rebuilt ones.
        builder.CreateFrom(part).PlaceAt(chain).UpdateRoadWidth(imposed).ConstructCollider().AdjustRaceGates();
        return builder.Part();
    }

    // A failed ASSERT leaves only this method, so the loops in the tests go on with the next path.
    void ExpectBuilds(const std::string& path, float width, bool imposed)
    {
        // One test runs many parts and widths, so failures need the path and width to be told
        // apart.
        SCOPED_TRACE(path + " at " + std::to_string(width) + (imposed ? " m imposed" : " m own"));
        const std::shared_ptr<const TrackPartTemplate> part = parts.Load(path);
        ASSERT_TRUE(part);
        // Starts after Load, so the log checks below cover the building only.
        Engine::LogCapture log;
        Engine::Object* built = Build(*part, width, imposed);
        ASSERT_NE(built, nullptr);
        EXPECT_FALSE(log.Contains(": error:")) << log.Text();
        EXPECT_FALSE(log.Contains(": warning:")) << log.Text();

        // The chaining rule: the road ends heading +Z, level, at width factor 1.
        const Engine::SplineCurve& road = part->LocalRoad();
        ASSERT_GE(road.PointCount(), 2);
        const Engine::SplineSample end = road.Evaluate(1.0);
        EXPECT_NEAR(end.forward.x, 0.0f, 1e-4f);
        EXPECT_NEAR(end.forward.y, 0.0f, 1e-4f);
        EXPECT_NEAR(end.forward.z, 1.0f, 1e-4f);
        // The tolerance catches a bank of 1 degree, whose up.y is about 0.99985, but lets half a
        // degree through.
        EXPECT_NEAR(end.up.y, 1.0f, 1e-4f) << "the road ends banked";
        EXPECT_NEAR(end.size, 1.0f, 1e-4f);
        EXPECT_NEAR(end.position.y, 0.0f, 1e-3f) << "the road ends off its start level";

        // Collision under the road, and every layer built.
        const auto pieces = built->GetComponentsInChildren<Engine::MeshCollider>(true);
        ASSERT_FALSE(pieces.empty());
        for (const Engine::MeshCollider* piece : pieces) {
            ASSERT_TRUE(piece->SharedMesh());
            EXPECT_FALSE(piece->SharedMesh()->vertices.empty()) << piece->GetObject()->Name();
        }
        for (const PartSurfaceLayer* layer : built->GetComponentsInChildren<PartSurfaceLayer>(true)) {
            ASSERT_TRUE(layer->Surface() && layer->Surface()->GetMesh());
            EXPECT_FALSE(layer->Surface()->GetMesh()->vertices.empty()) << layer->GetObject()->Name();
        }
        if (part->Data().Kind != TrackPartKind::Finish) {
            EXPECT_NE(built->GetComponent<PartPath>(), nullptr) << "every road part counts towards the track";
        }

        // A bonus platform ends on the platform the car lands on.
        if (HasRole(path, "BonusPlatform")) {
            const Engine::MeshCollider* last = nullptr;
            // Finds the piece that reaches farthest along world Z, which is the landing because
            // the road ends heading +Z. Vertices are in each piece's own space, so they are
            // transformed before comparing.
            float lastZ = -1e9f;
            for (const Engine::MeshCollider* piece : pieces) {
                for (const Vector3& v : piece->SharedMesh()->vertices) {
                    const float z = piece->GetTransform().TransformPoint(v).z;
                    if (z > lastZ) {
                        lastZ = z;
                        last = piece;
                    }
                }
            }
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->GetObject()->Tag(), "finish_road");
            EXPECT_GE(pieces.size(), 2u) << "a gap to fly before the platform";
        }
        // The parent is the container from Build; destroying it takes the part along, so the next
        // build doesn't share the world with this one.
        world.Destroy(&built->GetTransform().Parent()->GetObject());
    }
};

TEST_F(TrackPartContentTest, EverySkyCityPartBuildsAtEveryImposedWidth)
{
    const std::vector<std::string> all = PartsUnder("Track/Parts/SkyCity");
    // Without this, an empty folder would pass with nothing checked.
    ASSERT_FALSE(all.empty());
    for (const std::string& path : all) {
        for (float width : {19.5f, 20.0f, 23.0f, 26.0f, 26.5f})
            ExpectBuilds(path, width, true);
    }
}

TEST_F(TrackPartContentTest, EveryPortPartBuildsAtItsOwnWidth)
{
    const std::vector<std::string> all = PartsUnder("Track/Parts/Port");
    ASSERT_FALSE(all.empty());
    for (const std::string& path : all)
        ExpectBuilds(path, 18.0f, false);
}

TEST_F(TrackPartContentTest, TheTestTrackPartsBuildToo)
{
    int checked = 0;
    for (const std::string& path : PartsUnder("Track/Parts")) {
        // These two folders have tests of their own, at their own widths.
        if (HasRole(path, "SkyCity/") || HasRole(path, "Port/"))
            continue;
        ExpectBuilds(path, 20.0f, true);
        ++checked;
    }
    // Guards against the filter above skipping nearly everything.
    EXPECT_GE(checked, 7);
}

TEST_F(TrackPartContentTest, EachArrayHoldsWhatItsPlanNeeds)
{
    const struct {
        const char* prefix;
        // A count, not the last index: 9 asks for SuperEasy0 to SuperEasy8. Further files are
        // allowed.
        int needed;
    } arrays[] = {
        {"Track/Parts/SkyCity/SuperEasy", 9},
        {"Track/Parts/SkyCity/Easy", 6},
        {"Track/Parts/SkyCity/Medium", 9},
        {"Track/Parts/SkyCity/Hard", 3},
        {"Track/Parts/SkyCity/BonusPlatform", 8},
        {"Track/Parts/SkyCity/BonusLong", 8},
        {"Track/Parts/Port/Easy", 7},
        {"Track/Parts/Port/Medium", 8},
        {"Track/Parts/Port/Hard", 2},
    };
    for (const auto& array : arrays) {
        // Numbered from 0 without a hole: index k of the plan's array is <prefix>k.
        for (int k = 0; k < array.needed; ++k)
            EXPECT_TRUE(database.Exists(array.prefix + std::to_string(k))) << array.prefix << k;
    }
    for (const char* location : {"SkyCity", "Port"}) {
        const std::string start = std::string("Track/Parts/") + location + "/Start";
        const std::string finish = std::string("Track/Parts/") + location + "/Finish";
        // Stops the test before a null template is dereferenced below. The repeated Load calls
        // return the cached template.
        ASSERT_TRUE(parts.Load(start) && parts.Load(finish));
        EXPECT_EQ(parts.Load(start)->Data().Kind, TrackPartKind::Start);
        EXPECT_TRUE(parts.Load(start)->Data().Gate);
        EXPECT_EQ(parts.Load(finish)->Data().Kind, TrackPartKind::Finish);
        // One volume must have both the tag and the span; a "finish" box that covers only part of
        // the road doesn't count.
        bool finishLine = false;
        for (const PartVolumeData& volume : parts.Load(finish)->Data().Volumes)
            finishLine = finishLine || (volume.Tag == "finish" && volume.SpansRoad);
        EXPECT_TRUE(finishLine) << finish << " needs a \"finish\" volume across its road";
    }
}

} // namespace
} // namespace CodeBase::Logic::Track
