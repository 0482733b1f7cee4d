/*
 * Loads the coin, checkpoint and cone templates through the real asset database and checks that
 * they have the children, components and settings the track code relies on. Registration comes
 * first, then a template is instantiated into the test's own world and its objects are looked up
 * by path. Generated models are also checked for triangles that face outward, and wrong model
 * settings must be refused with a readable message. A failure here can therefore come from a data
 * file as well as from code.
 */
#include "track/TrackComponents.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "track/Checkpoint.h"
#include "track/PlayerCarEnterObserver.h"
#include "track/PropertyBlockColor.h"
#include "track/TrackCoin.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackModel.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;

// The track-wide templates the track record and the scene name, read the way
// the game reads every template.
class TrackTemplatesTest : public ::testing::Test {
protected:
    // The library was given this registry by reference, so it sees the names registered here
    // before a test loads its first template.
    TrackTemplatesTest() { RegisterTrackComponents(registry); }

    // Throws instead of returning null, so a template that lacks a child fails its test with the
    // missing path in the message. The checkpoint test also uses this to assert that a child
    // exists.
    Engine::Object& Find(Engine::Object& root, const char* path)
    {
        Engine::Transform* found = root.GetTransform().Find(path);
        if (!found)
            throw std::out_of_range(std::string("no child ") + path);
        return found->GetObject();
    }

    // Every face of a convex model points away from its middle.
    static void ExpectOutward(const Engine::Mesh& mesh)
    {
        // The cross product of two edges gives the side a triangle faces, and the dot product with
        // the direction from the middle to the triangle is positive when that side is outward. On
        // the top of a box both point up; with the winding reversed the sign turns negative. This
        // holds only for convex meshes.
        const Vector3 middle = mesh.bounds.center;
        const auto& indices = mesh.GetTriangles(0);
        ASSERT_FALSE(indices.empty());
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 p = mesh.vertices[indices[i]], q = mesh.vertices[indices[i + 1]],
                          r = mesh.vertices[indices[i + 2]];
            const Vector3 facing = Vector3::Cross(q - p, r - p);
            EXPECT_GT(Vector3::Dot(facing, (p + q + r) / 3.0f - middle), 0.0f) << mesh.name << " triangle " << i / 3;
        }
    }

    // A cone on its foot: the cone's sides face away from its axis, and the
    // foot's faces away from the foot's middle.
    static void ExpectConeOutward(const Engine::Mesh& mesh)
    {
        // A cone on a wider foot is not convex as a whole, so each half is measured from its own
        // middle. The foot takes the lowest 6 percent of the height, for example 0.045 m of a 0.75
        // m cone.
        const float foot = mesh.bounds.Max().y * 0.06f;
        const auto& indices = mesh.GetTriangles(0);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 p = mesh.vertices[indices[i]], q = mesh.vertices[indices[i + 1]],
                          r = mesh.vertices[indices[i + 2]];
            const Vector3 facing = Vector3::Cross(q - p, r - p);
            const Vector3 centroid = (p + q + r) / 3.0f;
            // The small margin keeps triangles lying exactly at the top of the foot with the foot
            // despite rounding.
            const bool onFoot = centroid.y <= foot + 1e-4f;
            // For the sides, the middle is the point on the axis at the triangle's own height, so
            // only the outward part of its facing counts.
            const Vector3 middle = onFoot ? Vector3(0.0f, foot * 0.5f, 0.0f) : Vector3(0.0f, centroid.y, 0.0f);
            EXPECT_GT(Vector3::Dot(facing, centroid - middle), 0.0f) << "triangle " << i / 3;
        }
    }

    // Members are built in declaration order, so the database and registry have to stay above the
    // library that is constructed from them.
    Engine::World world;
    Engine::AssetDatabase database{SKYPORT_DATA_DIR};
    Engine::ComponentRegistry registry;
    Engine::TemplateLibrary library{database, registry};
};

TEST_F(TrackTemplatesTest, TheCoinIsAGoldTriggerTaggedCoin)
{
    Engine::Object* coin = library.Instantiate(world, "Track/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Tag(), "coin");
    const auto* trigger = coin->GetComponent<Engine::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    EXPECT_NE(coin->GetComponent<TrackCoin>(), nullptr) << "the coin spins and can be picked up";
    for (const char* part : {"Model/Disc", "Model/Disc/Face"}) {
        const auto* filter = Find(*coin, part).GetComponent<Engine::MeshFilter>();
        // Stops the test when the mesh is missing, because the next line dereferences it.
        ASSERT_TRUE(filter && filter->SharedMesh()) << part;
        ExpectOutward(*filter->SharedMesh());
        EXPECT_NE(Find(*coin, part).GetComponent<Engine::MeshRenderer>(), nullptr);
    }
}

TEST_F(TrackTemplatesTest, TheCheckpointHasALineToStretchAndATriggerThatStretchesWithIt)
{
    Engine::Object* checkpoint = library.Instantiate(world, "Track/Checkpoint");
    ASSERT_NE(checkpoint, nullptr);
    Engine::Object& line = Find(*checkpoint, "Line");
    ASSERT_NE(line.GetComponent<Engine::MeshRenderer>(), nullptr);
    const auto* trigger = Find(*checkpoint, "Line/Trigger").GetComponent<Engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    // As the checkpoint builder scales the line: the trigger spans the road, 6 m up.
    line.GetTransform().SetLocalScale(Vector3(20.0f, 0.6f, 0.8f));
    const Vector3 size = Vector3::Scale(trigger->Size(), trigger->GetTransform().LossyScale());
    EXPECT_NEAR(size.x, 20.0f, 1e-4f);
    EXPECT_NEAR(size.y, 6.0f, 1e-4f);
    EXPECT_NEAR(size.z, 2.0f, 1e-4f);
    EXPECT_NO_THROW(Find(*checkpoint, "Label"));
    EXPECT_NE(checkpoint->GetComponent<Checkpoint>(), nullptr);
    EXPECT_NE(Find(*checkpoint, "Line/Trigger").GetComponent<PlayerCarEnterObserver>(), nullptr);
}

// Read from its file, a gate's mark finds the line it colours by itself.
TEST_F(TrackTemplatesTest, APassedCheckpointMarksItsLineAndTakesTheMarkOffAgain)
{
    Engine::Object* checkpoint = library.Instantiate(world, "Track/Checkpoint");
    auto* mark = checkpoint->GetComponent<PropertyBlockColor>();
    ASSERT_NE(mark, nullptr);
    auto* line = Find(*checkpoint, "Line").GetComponent<Engine::MeshRenderer>();
    // The mark is applied and taken off without a frame in between, so neither may wait for an
    // update.
    mark->Apply();
    Engine::MaterialPropertyBlock block;
    line->GetPropertyBlock(block);
    EXPECT_TRUE(block.HasProperty(PropertyBlockColor::ColorProperty));
    mark->ResetColor();
    // The same block is reused, so this passes only if reading replaces the old contents rather
    // than adding to them.
    line->GetPropertyBlock(block);
    EXPECT_FALSE(block.HasProperty(PropertyBlockColor::ColorProperty));
}

TEST_F(TrackTemplatesTest, TheServicesReadTheTemplatesTheTrackRecordNames)
{
    const TrackFeatureServices services = TrackFeatureServices::WithTemplates(library);
    // Paths are read from these pointers below, so a missing template has to stop the test here.
    // The ring's coin is checked only for being there.
    ASSERT_TRUE(services.Coin && services.Checkpoint && services.RingCoin && services.Cone);
    EXPECT_EQ(services.Coin->Path(), "Track/Coin");
    EXPECT_EQ(services.Checkpoint->Path(), "Track/Checkpoint");
    EXPECT_EQ(services.Cone->Path(), "Track/Cone");
}

TEST_F(TrackTemplatesTest, TheConeIsABodyTheCarsKnockOver)
{
    Engine::Object* cone = library.Instantiate(world, "Track/Cone");
    ASSERT_NE(cone, nullptr);
    const auto* body = cone->GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // A kinematic body would not be moved by a hit, and a trigger collider would let the cars
    // drive through.
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(cone->GetComponent<Engine::BoxCollider>()->IsTrigger());
    ExpectConeOutward(*cone->GetComponent<Engine::MeshFilter>()->SharedMesh());
}

TEST_F(TrackTemplatesTest, EveryShapeFacesOutwardAndBadModelsAreRefused)
{
    for (const char* shape : {"Box", "Cylinder", "Disc"})
        ExpectOutward(*TrackModel::MeshOf(shape, Vector3(2.0f, 3.0f, 1.0f)));
    ExpectConeOutward(*TrackModel::MeshOf("Cone", Vector3(0.5f, 0.75f, 0.5f)));
    // The arch is checked only for having a mesh, not for the way its triangles face.
    EXPECT_TRUE(TrackModel::MeshOf("Arch", Vector3(20.0f, 6.0f, 1.0f)));
    // MeshOf answers a zero size or an unknown shape with null. The error message comes from the
    // template reader, which the cases below go through.
    EXPECT_EQ(TrackModel::MeshOf("Box", Vector3(0.0f, 1.0f, 1.0f)), nullptr);
    EXPECT_EQ(TrackModel::MeshOf("Boat", Vector3(1.0f, 1.0f, 1.0f)), nullptr);

    // Too small and too large sizes share one message, so both Size cases look for the same text.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"components": [{"type": "TrackModel", "Shape": "Boat"}]})", "Shape: 'Boat' is not a shape"},
        {R"({"components": [{"type": "TrackModel", "Size": [1, -1, 1]}]})", "Size: expected sizes above 0"},
        {R"({"components": [{"type": "TrackModel", "Size": [1, 1e9, 1]}]})", "Size: expected sizes above 0"},
    };
    for (const auto& c : cases) {
        try {
            // Parsing and instantiating share the try block, so the error may come from either
            // step. An exception of another type is not caught and fails the test.
            world.Instantiate(*library.Parse("Test/Model", c.json));
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const Engine::AssetError& error) {
            // Only part of the message is compared, which leaves the reader free to put the
            // template's name or other context around it.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace CodeBase::Logic::Track
