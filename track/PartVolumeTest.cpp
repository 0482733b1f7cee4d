/*
 * Builds whole tracks from scripted part lists and checks the collider boxes that authored volumes
 * leave on them. Build turns a plan into a container of placed parts, and Tagged then picks out
 * the boxes by the tag of the object that holds them. One test measures the finish trigger at
 * several road widths; the other feeds in a small banked part to check lean, width, naming and
 * plain offsets.
 */
#include "track/PartVolume.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "track/RaceGate.h"
#include "track/TrackBuilder.h"
#include "track/TrackPartTemplate.h"
#include "track/TrackTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;
using Testing::Part;

class PartVolumeTest : public Testing::TrackWorldTest {
protected:
    TrackBuilder Build(Testing::ScriptedLocation& plan)
    {
        TrackBuilder builder(plan, [this](const std::string& path) -> std::shared_ptr<const Engine::Template> {
            // An inline template goes before a part file of the same path, so a test fills the map
            // before it calls Build.
            if (auto it = inline_.find(path); it != inline_.end())
                return it->second;
            return parts.Load(path);
        });
        builder.CreateContainer(world, nullptr).DefineOptionsFor(1).AddParts();
        return builder;
    }

    static std::vector<Engine::BoxCollider*> Tagged(const Engine::Object& root, const std::string& tag)
    {
        std::vector<Engine::BoxCollider*> found;
        for (Engine::BoxCollider* box : root.GetComponentsInChildren<Engine::BoxCollider>(true)) {
            if (box->GetObject()->Tag() == tag)
                found.push_back(box);
        }
        return found;
    }

    std::map<std::string, std::shared_ptr<const Engine::Template>> inline_;
};

// The finish part's own trigger is what ends a race, so the built track must
// carry exactly one, across the road at the finish gate, however wide the
// level makes the road.
TEST_F(PartVolumeTest, TheBuiltTrackHasOneFinishTriggerAcrossTheRoadAtTheFinishGate)
{
    // Imposed widths add up as 12 + 4 = 16 and 30 + 4 = 34. When the width is not imposed the
    // finish part keeps its own road, 24 - 4 = 20 m, and the plan's 12 has no effect.
    const struct {
        float width;
        bool imposed;
        float across; // the road's width there plus 2 m each side
    } cases[] = {{12.0f, true, 16.0f}, {30.0f, true, 34.0f}, {12.0f, false, 24.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << (c.imposed ? " imposed" : " own"));
        Testing::ScriptedLocation plan;
        plan.Width = c.width;
        plan.WidthImposed = c.imposed;
        plan.Parts = {Part("Start"), Part("SCurve"), Part("Straight"), Part("Finish")};
        const TrackBuilder builder = Build(plan);

        const std::vector<Engine::BoxCollider*> finish = Tagged(*builder.Container(), "finish");
        ASSERT_EQ(finish.size(), 1u);
        const Engine::BoxCollider& box = *finish[0];
        EXPECT_TRUE(box.IsTrigger());
        // Parts become children in plan order, so the last child is the finish part.
        const Engine::Object* finishPart = &builder.Container()->GetTransform().Children().back()->GetObject();
        EXPECT_EQ(&box.GetObject()->GetTransform().Parent()->GetObject(), finishPart);
        const RaceGate* gate = finishPart->GetComponentInChildren<RaceGate>();
        ASSERT_NE(gate, nullptr);
        EXPECT_LT((box.GetObject()->GetTransform().Position() - gate->Position()).Magnitude(), 0.01f);
        // Physics sees it where the part was moved to, standing on the road.
        const Engine::Bounds bounds = box.GetBounds();
        // Taking x as the direction across works because the bounds follow the world axes and the
        // road heads along z again at the finish.
        EXPECT_NEAR(bounds.Max().x - bounds.Min().x, c.across, 1e-3f);
        EXPECT_NEAR(bounds.Min().y, gate->Position().y, 1e-3f);
        EXPECT_NEAR(bounds.center.z, gate->Position().z, 1e-3f);
        // The cases share the fixture's world, so one track is destroyed and a frame run before
        // the next is built.
        world.Destroy(builder.Container());
        world.RunFrames(1, 1.0 / 60.0);
    }
}

TEST_F(PartVolumeTest, VolumesFollowTheRoadsBankAndWidthWhereTheyStand)
{
    // The boost stands at 20 m, just where the first segment ends, so bank 12 and width factor 1.5
    // are reached in full there.
    inline_["Test/Banked"] = parts.Parse("Test/Banked", R"({
        "kind": "race", "road": { "width": 10, "pointSpacing": 2,
            "segments": [ { "straight": 20, "bank": 12, "width": 1.5 }, { "straight": 20, "bank": 0, "width": 1 } ] },
        "volumes": [
            { "name": "Boost", "tag": "ramp_boost", "at": 20, "size": ["road", 2, 3], "margin": 1 },
            { "tag": "hard_block", "offset": [3, 0, 5], "size": [1, 2, 1], "trigger": false }
        ]
    })");
    Testing::ScriptedLocation plan;
    // Equal to the part's own width, so the expected size does not depend on which of the two is
    // used.
    plan.Width = 10.0f;
    plan.Parts = {Part("Start"), "Test/Banked", Part("Finish")};
    const TrackBuilder builder = Build(plan);
    const Engine::Object& banked = builder.Container()->GetTransform().Children().at(1)->GetObject();

    const std::vector<Engine::BoxCollider*> boost = Tagged(banked, "ramp_boost");
    ASSERT_EQ(boost.size(), 1u);
    EXPECT_EQ(boost[0]->GetObject()->Name(), "Boost");
    EXPECT_TRUE(boost[0]->IsTrigger());
    EXPECT_NEAR(Vector3::Angle(boost[0]->GetTransform().Up(), Vector3::Up()), 12.0f, 0.5f) << "leans with the bank";
    // 10 x 1.5 for the road plus a margin of 1 on both sides gives 17.
    EXPECT_NEAR(boost[0]->Size().x, 10.0f * 1.5f + 2.0f, 0.05f) << "the road is 1.5 times as wide there";
    EXPECT_EQ(boost[0]->Center(), Vector3(0.0f, 1.0f, 0.0f)) << "stands on the road";

    const std::vector<Engine::BoxCollider*> block = Tagged(banked, "hard_block");
    ASSERT_EQ(block.size(), 1u);
    EXPECT_FALSE(block[0]->IsTrigger());
    // A volume authored without a name is named after its tag.
    EXPECT_EQ(block[0]->GetObject()->Name(), "hard_block");
    EXPECT_EQ(block[0]->GetTransform().LocalPosition(), Vector3(3.0f, 0.0f, 5.0f));
    EXPECT_EQ(block[0]->Size(), Vector3(1.0f, 2.0f, 1.0f));
}

} // namespace
} // namespace CodeBase::Logic::Track
