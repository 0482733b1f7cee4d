// The hierarchy and the conversions between local and world space.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/scene/testing/SceneTesting.h"

using namespace Engine;

namespace {

// Compares axis by axis, because poses that pass through matrices and quaternions pick up small
// rounding errors.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Members are initialised in the order written: world has to exist before it creates the objects,
// and both objects before the references to their transforms are bound. Reordering them would
// break that.
struct Rig {
    World world;
    Object* parent = world.CreateObject("parent");
    Object* child = world.CreateObject("child", parent);
    Transform& p = parent->GetTransform();
    Transform& c = child->GetTransform();
};

} // namespace

TEST(TransformTest, ChildPoseComposesWithItsParents)
{
    Rig rig;
    rig.p.SetLocalPosition({10, 0, 0});
    rig.p.SetLocalRotation(Quaternion::Euler(0, 90, 0)); // +Z turns to +X
    rig.p.SetLocalScale({2, 2, 2});
    rig.c.SetLocalPosition({0, 0, 1});

    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (10, 0, 0).
    ExpectNear(rig.c.Position(), {12, 0, 0});
    ExpectNear(rig.c.Forward(), {1, 0, 0});
    // The same quarter turn that takes +Z to +X takes +X to -Z.
    ExpectNear(rig.c.Right(), {0, 0, -1});
    ExpectNear(rig.c.LossyScale(), {2, 2, 2});
    // The angles are worked back out of a quaternion and are in degrees, so they get a tolerance
    // ten times wider.
    ExpectNear(rig.c.EulerAngles(), {0, 90, 0}, 1e-3f);

    // Moving the parent moves the child (the cached pose is refreshed).
    const std::uint64_t stamp = rig.c.PoseStamp();
    // The checks above have filled the child's cache, so this shows that a move of the parent
    // reaches a cache that was up to date. The child's own stamp stays the same; PoseStamp grows
    // through the parent's.
    rig.p.Translate({0, 5, 0}, Space::World);
    EXPECT_GT(rig.c.PoseStamp(), stamp);
    ExpectNear(rig.c.Position(), {12, 5, 0});

    rig.c.SetPosition({0, 0, 0});
    // From the parent at (10, 5, 0) the offset is (-10, -5, 0). Turning it back gives (0, -5,
    // -10), and halving it for the scale gives (0, -2.5, -5).
    ExpectNear(rig.c.LocalPosition(), {0, -2.5f, -5});
    ExpectNear(rig.c.Position(), {0, 0, 0});
}

TEST(TransformTest, StampBelowAnAncestorIgnoresItsMovesButNotThoseOnTheWayDown)
{
    Rig rig;
    Object* grandchild = rig.world.CreateObject("grandchild", rig.child);
    Transform& g = grandchild->GetTransform();
    // Covers the grandchild and the child but not rig.p, so the two changes to rig.p that follow
    // must leave it as it is.
    std::uint64_t stamp = g.PoseStampBelow(rig.p);

    rig.p.Translate({0, 5, 0}, Space::World);
    rig.p.SetParent(&rig.world.CreateObject("above")->GetTransform());
    EXPECT_EQ(g.PoseStampBelow(rig.p), stamp) << "the ancestor moved, not the way down";
    EXPECT_GT(g.PoseStamp(), stamp);

    rig.c.SetLocalRotation(Quaternion::Euler(0, 30, 0));
    EXPECT_GT(g.PoseStampBelow(rig.p), stamp) << "a transform between them turned";
    stamp = g.PoseStampBelow(rig.p);

    Object* other = rig.world.CreateObject("other");
    // rig.p is no longer above the grandchild, so the walk runs on to the root. The child took a
    // new stamp when it was reparented, which makes the value grow.
    rig.c.SetParent(&other->GetTransform());
    EXPECT_GT(g.PoseStampBelow(rig.p), stamp) << "the way down left the ancestor: up to the root";
    // The walk starts at the ancestor itself and ends at once, with no stamp read.
    EXPECT_EQ(rig.p.PoseStampBelow(rig.p), 0u);
}

TEST(TransformTest, ConversionsRoundTripThroughLocalSpace)
{
    Rig rig;
    rig.p.SetPositionAndRotation({3, -2, 7}, Quaternion::Euler(30, 45, 10));
    // Uneven on purpose: with the child turned 20 degrees below it, the combined matrix is skewed,
    // and the round trip holds because points and vectors go back through the full matrix inverse.
    rig.p.SetLocalScale({1, 2, 3});
    rig.c.SetLocalPosition({1, 1, 1});
    rig.c.SetLocalRotation(Quaternion::Euler(0, 0, 20));
    const Vector3 samples[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 9}};
    for (const Vector3& v : samples) {
        ExpectNear(rig.c.InverseTransformPoint(rig.c.TransformPoint(v)), v);
        ExpectNear(rig.c.InverseTransformDirection(rig.c.TransformDirection(v)), v);
        ExpectNear(rig.c.InverseTransformVector(rig.c.TransformVector(v)), v);
        ExpectNear(rig.c.LocalToWorldMatrix().MultiplyPoint3x4(v), rig.c.TransformPoint(v));
    }
    // The parent's Z scale of 3 would make this length 3 if directions took scale into account.
    EXPECT_NEAR(rig.c.TransformDirection({0, 0, 1}).Magnitude(), 1.0f, 1e-5f) << "directions ignore scale";
}

TEST(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked)
{
    Rig rig;
    Object* other = rig.world.CreateObject("other");
    Transform& o = other->GetTransform();
    o.SetPositionAndRotation({0, 0, 5}, Quaternion::Euler(0, 180, 0));
    rig.c.SetLocalPosition({1, 0, 0});

    rig.c.SetParent(&o, true);
    ExpectNear(rig.c.Position(), {1, 0, 0});
    // The offset from the new parent at (0, 0, 5) is (1, 0, -5), and undoing its half turn about Y
    // flips X and Z.
    ExpectNear(rig.c.LocalPosition(), {-1, 0, 5});

    rig.c.SetParent(&rig.p, false);
    ExpectNear(rig.c.LocalPosition(), {-1, 0, 5});
    // rig.p sits at the origin without rotation or scale, so the kept local position is now the
    // world position too, and the child has jumped there from (1, 0, 0).
    ExpectNear(rig.c.Position(), {-1, 0, 5});

    rig.c.SetParent(nullptr);
    // A transform that loses its parent joins the end of the root list, behind "parent" and
    // "other", which were created as roots.
    EXPECT_EQ(rig.world.RootObjects().back(), rig.child);
    EXPECT_THROW(rig.p.SetParent(&rig.p), std::invalid_argument);
    // Puts the child back below rig.p, so that the next call would close a loop. The line above
    // tries the shortest loop, a transform under itself.
    rig.c.SetParent(&rig.p);
    EXPECT_THROW(rig.p.SetParent(&rig.c), std::invalid_argument) << "no cycles";
}

TEST(TransformTest, FindWalksChildNamesAndSiblingOrderCanChange)
{
    World world;
    Object* car = world.CreateObject("Car");
    Object* body = world.CreateObject("Body", car);
    Object* wheels = world.CreateObject("Wheels", body);
    Object* front = world.CreateObject("Front", wheels);
    Object* rear = world.CreateObject("Rear", wheels);
    wheels->SetActive(false); // Find includes inactive objects
    Transform& root = car->GetTransform();
    EXPECT_EQ(root.Find("Body/Wheels/Rear"), &rear->GetTransform());
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.Find("Body/Missing"), nullptr);
    EXPECT_EQ(root.Find("Wheels"), nullptr) << "paths start at the direct children";

    Transform& w = wheels->GetTransform();
    // Children are listed in the order they were created: Front is 0 and Rear is 1.
    EXPECT_EQ(rear->GetTransform().SiblingIndex(), 1);
    rear->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(w.GetChild(0), &rear->GetTransform());
    // The list is [Rear, Front] by now; -5 is clamped to 0, which puts Front first again.
    front->GetTransform().SetSiblingIndex(-5);
    EXPECT_EQ(w.GetChild(0), &front->GetTransform());
    EXPECT_TRUE(front->GetTransform().IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(front->GetTransform()));
    EXPECT_EQ(&front->GetTransform().Root(), &root);
}

TEST(TransformTest, LookAtAndRotateTurnTheAxes)
{
    World world;
    Transform& t = world.CreateObject("t")->GetTransform();
    t.LookAt({10, 0, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.Up(), {0, 1, 0});
    t.LookAt(t.Position()); // ignored
    ExpectNear(t.Forward(), {1, 0, 0});
    // Looking at +X was a turn of 90 degrees about Y, so -90 about its own Y brings the forward
    // axis back to +Z.
    t.Rotate({0, -90, 0});
    ExpectNear(t.Forward(), {0, 0, 1});
    t.Rotate(Vector3::Right(), 90.0f, Space::World);
    // A quarter turn about the world's X axis takes +Z to -Y, so the transform now looks straight
    // down.
    ExpectNear(t.Forward(), {0, -1, 0});
    t.SetForward({0, 0, -2});
    // The direction had length 2; the forward axis still comes out with length 1.
    ExpectNear(t.Forward(), {0, 0, -1});
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, Vector3::Up(), 90.0f);
    ExpectNear(t.Position(), {0, 0, -1});
}

TEST(TransformTest, QueriesWalkChildrenDepthFirstAndSkipInactiveUnlessAsked)
{
    Testing::Journal journal;
    World world;
    Object* root = world.CreateObject("root");
    Object* a = world.CreateObject("a", root);
    Object* a1 = world.CreateObject("a1", a);
    Object* b = world.CreateObject("b", root);
    // Added in another order than the tree's, so the expected "root a a1 b" can come only from
    // walking the hierarchy and not from the order of creation.
    root->AddComponent<Testing::Recorder>(journal, "root");
    a1->AddComponent<Testing::Recorder>(journal, "a1");
    b->AddComponent<Testing::Recorder>(journal, "b");
    a->AddComponent<Testing::Recorder>(journal, "a");

    auto labels = [](const std::vector<Testing::Recorder*>& found) {
        std::string text;
        for (auto* r : found)
            text += r->Label() + " ";
        return text;
    };
    EXPECT_EQ(labels(root->GetComponentsInChildren<Testing::Recorder>()), "root a a1 b ");
    a->SetActive(false);
    // a1 was not switched off itself; it drops out because its parent a is inactive.
    EXPECT_EQ(labels(root->GetComponentsInChildren<Testing::Recorder>()), "root b ");
    EXPECT_EQ(labels(root->GetComponentsInChildren<Testing::Recorder>(true)), "root a a1 b ");
    EXPECT_EQ(a1->GetComponentInParent<Testing::Recorder>()->Label(), "root") << "inactive a1 and a are passed over";
    // The search begins at the object itself, so with inactive objects included a1 finds its own
    // Recorder first.
    EXPECT_EQ(a1->GetComponentInParent<Testing::Recorder>(true)->Label(), "a1");
    EXPECT_EQ(labels(a1->GetComponentsInParent<Testing::Recorder>(true)), "a1 a root ");
    EXPECT_EQ(world.FindObjectsOfType<Testing::Recorder>().size(), 2u) << "world searches skip inactive objects";
    // Queries also find components through an interface they implement.
    struct IEnvironment {
        // Not derived from Component, so a query for it has to look at what the component object
        // really is.
        virtual ~IEnvironment() = default;
    };
    struct Environment : Component, IEnvironment { };
    Environment& environment = b->AddComponent<Environment>();
    // Compared as interface pointers, because the IEnvironment part need not lie at the same
    // address as the Environment object.
    EXPECT_EQ(root->GetComponentInChildren<IEnvironment>(), static_cast<IEnvironment*>(&environment));
    EXPECT_EQ(world.FindObjectOfType<IEnvironment>(), static_cast<IEnvironment*>(&environment));
    // Counts the Recorders on root, a, a1 and b; Environment is a component too but not a
    // Recorder.
    EXPECT_EQ(world.FindObjectsOfType<Testing::Recorder>(true).size(), 4u);
}

// Final component types are matched by their exact type; a base (final or
// not) still finds what derives from it, and a final type never matches a
// sibling type or its own base.
TEST(TransformTest, QueriesForFinalTypesFindExactlyThatTypeAndBasesStillFindSubtypes)
{
    struct Part : Component { };
    struct Wheel final : Part { };
    struct Door final : Part { };
    World world;
    Object* car = world.CreateObject("car");
    Object* body = world.CreateObject("body", car);
    // Added ahead of the Wheel, so a query for Part on car meets this one first, although the
    // Wheel would match as well.
    Part& plain = car->AddComponent<Part>();
    Wheel& wheel = car->AddComponent<Wheel>();
    Door& door = body->AddComponent<Door>();

    EXPECT_EQ(car->GetComponent<Wheel>(), &wheel);
    // A const in the requested type must not spoil the exact match.
    EXPECT_EQ(car->GetComponent<const Wheel>(), &wheel);
    // The Wheel on car shares the base Part with Door but is no match, and the Door one level down
    // is outside a query on car alone.
    EXPECT_EQ(car->GetComponent<Door>(), nullptr);
    EXPECT_EQ(car->GetComponent<Part>(), &plain);
    EXPECT_EQ(car->GetComponents<Part>().size(), 2u);
    EXPECT_EQ(car->GetComponents<Wheel>().size(), 1u);
    // body itself holds just a Door, so the search passes it and finds the Wheel on its parent.
    EXPECT_EQ(body->GetComponentInParent<Wheel>(), &wheel);
    EXPECT_EQ(car->GetComponentInChildren<Door>(), &door);
    // The plain Part, the Wheel and the Door are counted through their base, across both objects.
    EXPECT_EQ(world.FindObjectsOfType<Part>().size(), 3u);
    EXPECT_EQ(world.FindObjectsOfType<Door>().size(), 1u);
}
