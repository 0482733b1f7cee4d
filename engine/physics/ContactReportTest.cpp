#include <gtest/gtest.h>

#include "engine/physics/testing/PhysicsTesting.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

using Testing::ContactLog;
using Testing::PhysicsTest;

class ContactReportTest : public PhysicsTest { };

TEST_F(ContactReportTest, CarDroppedOnMeshRoadBeginsOnceWithOneReportPerPairAndComesToRest)
{
    Object* road = MakeRoad();
    Object* car = MakeCar({0.0f, 1.0f, 0.0f});
    auto& carLog = car->AddComponent<ContactLog>();
    auto& roadLog = road->AddComponent<ContactLog>();

    Step(150); // 3 s

    // Four wheels (and maybe the body) touch: still one pair, one begin, to each side.
    EXPECT_EQ(carLog.Summary(), "enter:Road");
    EXPECT_EQ(roadLog.Summary(), "enter:Car");
    const Collision& landing = carLog.First("enter")->collision;
    EXPECT_EQ(landing.object, road);
    EXPECT_EQ(landing.rigidbody, nullptr);
    EXPECT_GE(landing.ContactCount(), 4u); // every wheel's points in the one report
    for (const ContactPoint& contact : landing.contacts) {
        EXPECT_GT(contact.normal.y, 0.99f) << "normals point from the road into the car";
        EXPECT_EQ(contact.otherCollider->GetObject(), road);
        EXPECT_EQ(contact.thisCollider->AttachedRigidbody(), car->GetComponent<Rigidbody>());
    }
    EXPECT_LT(landing.impulse.y, 0.0f) << "the car pushed the road down";
    EXPECT_GT(landing.relativeVelocity.y, 0.0f) << "seen from the falling car, the road comes up";
    const Collision& roadSide = roadLog.First("enter")->collision;
    EXPECT_GT(roadSide.impulse.y, 0.0f);
    EXPECT_NEAR(roadSide.impulse.y, -landing.impulse.y, 1e-3f);
    EXPECT_LT(roadSide.contacts.front().normal.y, -0.99f);
    EXPECT_EQ(roadSide.rigidbody, car->GetComponent<Rigidbody>());

    const auto& body = *car->GetComponent<Rigidbody>();
    EXPECT_LT(body.Velocity().Magnitude(), 0.02f);
    EXPECT_LT(body.AngularVelocity().Magnitude(), 0.02f);
    EXPECT_NEAR(car->GetTransform().Position().y, 0.0f, 0.02f) << "wheels resting on the road";
    EXPECT_GT(carLog.Count("stay"), 100) << "a resting car stays in contact without flicker";
    EXPECT_EQ(physics.Counters().contactPairs, 1);
}

// The one directional reading the game makes: a car landing on another's roof
// sees an impulse pointing down (the elimination's roof jump), while the
// contact normals in its report point up, out of the car below.
TEST_F(ContactReportTest, BodyLandingFromAboveSeesDownwardImpulseAndUpwardNormals)
{
    MakeRoad();
    Object* lower = MakeBox("Lower", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 4.0f}, 50.0f);
    Step(25);
    Object* upper = MakeBox("Upper", {0.0f, 2.6f, 0.0f}, {2.0f, 1.0f, 4.0f}, 50.0f);
    auto& upperLog = upper->AddComponent<ContactLog>();
    auto& lowerLog = lower->AddComponent<ContactLog>();
    Step(40);

    const ContactLog::Entry* upperEnter = upperLog.First("enter");
    ASSERT_NE(upperEnter, nullptr);
    ASSERT_EQ(upperEnter->other, "Lower");
    const Collision& fromAbove = upperEnter->collision;
    EXPECT_LT(fromAbove.impulse.Normalized().y, -0.92f);
    for (const ContactPoint& contact : fromAbove.contacts)
        EXPECT_GT(contact.normal.y, 0.99f);
    EXPECT_GT(upper->GetTransform().Position().y - lower->GetTransform().Position().y, 0.9f);

    const ContactLog::Entry* lowerEnter = nullptr;
    for (const auto& entry : lowerLog.entries) {
        if (entry.kind == "enter" && entry.other == "Upper")
            lowerEnter = &entry;
    }
    ASSERT_NE(lowerEnter, nullptr);
    EXPECT_GT(lowerEnter->collision.impulse.Normalized().y, 0.92f);
    for (const ContactPoint& contact : lowerEnter->collision.contacts)
        EXPECT_LT(contact.normal.y, -0.99f);
}

// The game's impulse thresholds (damage points, sound bands) assume the
// impulse of the first contact is what stops the body: about mass x speed.
TEST_F(ContactReportTest, FirstContactImpulseIsMassTimesClosingSpeed)
{
    MakeRoad();
    Object* box = MakeBox("Box", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 50.0f);
    box->GetComponent<Rigidbody>()->SetUseGravity(false);
    box->GetComponent<Rigidbody>()->SetVelocity({0.0f, -5.0f, 0.0f});
    auto& log = box->AddComponent<ContactLog>();
    Step(40);

    const ContactLog::Entry* enter = log.First("enter");
    ASSERT_NE(enter, nullptr);
    EXPECT_NEAR(enter->collision.impulse.Magnitude(), 250.0f, 25.0f);
    EXPECT_NEAR(enter->collision.relativeVelocity.y, 5.0f, 0.01f);
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->Velocity().y, 0.0f, 0.05f);
}

TEST_F(ContactReportTest, SeparationEndsThePairWithOneExitToEachSide)
{
    Object* road = MakeRoad();
    Object* box = MakeBox("Box", {0.0f, 0.6f, 0.0f}, {1.0f, 1.0f, 1.0f}, 10.0f);
    auto& boxLog = box->AddComponent<ContactLog>();
    auto& roadLog = road->AddComponent<ContactLog>();
    Step(20);
    box->GetComponent<Rigidbody>()->SetVelocity({0.0f, 8.0f, 0.0f});
    Step(20);

    EXPECT_EQ(boxLog.Summary(), "enter:Road exit:Road");
    EXPECT_EQ(roadLog.Summary(), "enter:Box exit:Box");
    const Collision& exit = boxLog.First("exit")->collision;
    EXPECT_TRUE(exit.contacts.empty());
    EXPECT_EQ(exit.impulse, Vector3::Zero());
}

// Reports must survive whatever the callbacks do to the bodies involved.
class Vandal : public Component {
public:
    enum class Act { DestroyOther, DestroySelf, DisableOtherCollider, DeactivateOther };
    Vandal(Act act, int& enters)
        : _act(act)
        , _enters(&enters)
    {
    }
    void OnCollisionEnter(const Collision& collision) override
    {
        ++*_enters;
        Object* other = collision.object;
        switch (_act) {
        case Act::DestroyOther: GetWorld().Destroy(other); break;
        case Act::DestroySelf: GetWorld().Destroy(GetObject()); break;
        case Act::DisableOtherCollider: collision.collider->SetEnabled(false); break;
        case Act::DeactivateOther: other->SetActive(false); break;
        }
    }

private:
    Act _act;
    int* _enters;
};

struct VandalCase {
    Vandal::Act act;
    std::vector<std::string> vandalHears; // A's reports about B
    std::vector<std::string> victimHears; // B's reports about A
};

class ContactVandalismTest : public ContactReportTest, public ::testing::WithParamInterface<VandalCase> { };

TEST_P(ContactVandalismTest, BodyGoneDuringReportsGetsNoFurtherReportsAndNothingDangles)
{
    // Two boxes meet head on; the first-created one acts in its enter report,
    // before the other's own report is sent.
    Object* a = MakeBox("A", {-1.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 10.0f);
    Object* b = MakeBox("B", {1.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 10.0f);
    for (Object* box : {a, b}) {
        box->GetComponent<Rigidbody>()->SetUseGravity(false);
        box->GetComponent<Rigidbody>()->SetVelocity({box == a ? 5.0f : -5.0f, 0.0f, 0.0f});
    }
    int enters = 0;
    std::vector<std::string> vandalHears, victimHears; // outlive the components
    a->AddComponent<Vandal>(GetParam().act, enters);
    a->AddComponent<ContactLog>(&vandalHears);
    b->AddComponent<ContactLog>(&victimHears);

    for (int i = 0; i < 30; ++i) {
        Step();
        world.RunFrames(1); // frees what was destroyed at the end of the frame
    }

    EXPECT_EQ(enters, 1);
    EXPECT_EQ(vandalHears, GetParam().vandalHears);
    EXPECT_EQ(victimHears, GetParam().victimHears);
    EXPECT_EQ(physics.Counters().contactPairs, 0);
}

INSTANTIATE_TEST_SUITE_P(Acts, ContactVandalismTest,
    ::testing::Values(
        // B is gone: its pair with A ends without a word to either side.
        VandalCase{Vandal::Act::DestroyOther, {"enter:B"}, {}},
        VandalCase{Vandal::Act::DeactivateOther, {"enter:B"}, {}},
        // A destroyed itself: neither its later components nor B hear more.
        VandalCase{Vandal::Act::DestroySelf, {}, {}},
        // B's body lives on without its shape: the contact ends with an exit,
        // sent only to the side that heard the enter.
        VandalCase{Vandal::Act::DisableOtherCollider, {"enter:B", "exit:B"}, {}}));

struct LayerCase {
    bool ignoreOpponents;
    const char* expected; // what the upper car's log shows
};

class LayerMatrixTest : public ContactReportTest, public ::testing::WithParamInterface<LayerCase> { };

TEST_P(LayerMatrixTest, OpponentCarsPassThroughEachOtherOnlyWhenTheMatrixSaysSo)
{
    MakeRoad();
    Object* lower = MakeCar({0.0f, 0.0f, 0.0f}, "Lower");
    Object* upper = MakeCar({0.0f, 3.0f, 0.0f}, "Upper");
    for (Object* car : {lower, upper}) {
        car->SetLayer(Layer("OpponentCar"));
        for (std::size_t i = 0; i < car->GetTransform().ChildCount(); ++i)
            car->GetTransform().GetChild(i)->GetObject().SetLayer(Layer("OpponentCar"));
    }
    physics.IgnoreLayerCollision("OpponentCar", "OpponentCar", GetParam().ignoreOpponents);
    EXPECT_EQ(physics.GetIgnoreLayerCollision(Layer("OpponentCar"), Layer("OpponentCar")), GetParam().ignoreOpponents);
    auto& log = upper->AddComponent<ContactLog>();
    Step(100);

    EXPECT_EQ(log.Summary(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerMatrixTest,
    ::testing::Values(LayerCase{false, "enter:Lower"}, // lands on the roof and stays there
        LayerCase{true, "enter:Road"})); // falls through onto the road

TEST_F(ContactReportTest, IgnoringLayersWhileTouchingEndsThePair)
{
    MakeRoad();
    Object* box = MakeBox("Box", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, 10.0f);
    auto& log = box->AddComponent<ContactLog>();
    Step(10);
    physics.IgnoreLayerCollision(0, Layer("Road"));
    Step(30);

    EXPECT_EQ(log.Summary(), "enter:Road exit:Road");
    EXPECT_LT(box->GetTransform().Position().y, -1.0f) << "nothing holds it up any more";
}

// Two worlds set up alike run alike, to the last bit: reports are ordered by
// creation, never by hash or address.
struct Playback {
    std::vector<float> numbers; // every car's final pose
    std::vector<std::string> reports;
};

class DropScene : public PhysicsTest {
public:
    void TestBody() override { }
    Playback Play()
    {
        Playback result;
        MakeRoad();
        std::vector<Object*> cars;
        for (int i = 0; i < 4; ++i) {
            const float f = static_cast<float>(i);
            cars.push_back(MakeCar({0.7f * f, 1.0f + 1.3f * f, 0.3f * f}));
            cars.back()->AddComponent<ContactLog>(&result.reports);
        }
        Step(150);
        for (Object* car : cars) {
            const Vector3 p = car->GetTransform().Position();
            const Quaternion q = car->GetTransform().Rotation();
            result.numbers.insert(result.numbers.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return result;
    }
};

TEST(PhysicsDeterminismTest, SameSetUpGivesBitIdenticalRuns)
{
    const Playback first = DropScene().Play();
    const Playback second = DropScene().Play();
    EXPECT_EQ(first.numbers, second.numbers);
    EXPECT_EQ(first.reports, second.reports);
    EXPECT_GT(first.reports.size(), 4u) << "the cars landed on each other";
}

// Through the World's frame loop: components' FixedUpdate, then the solve,
// then the reports.
class Pusher : public Component {
public:
    void FixedUpdate() override
    {
        ++steps;
        GetComponent<Rigidbody>()->AddForce({0.0f, 0.0f, 500.0f});
    }
    void OnCollisionEnter(const Collision&) override { stepsAtEnter = steps; }
    int steps = 0;
    int stepsAtEnter = -1;
};

TEST_F(ContactReportTest, FrameLoopRunsFixedUpdateThenSolveThenReports)
{
    MakeRoad();
    Object* box = MakeBox("Box", {0.0f, 0.49f, 0.0f}, {1.0f, 1.0f, 1.0f}, 50.0f);
    auto& pusher = box->AddComponent<Pusher>();
    world.RunFrames(30, Dt);

    EXPECT_EQ(pusher.steps, 30);
    EXPECT_EQ(pusher.stepsAtEnter, 1);
    EXPECT_GT(box->GetTransform().Position().z, 0.0f);
    EXPECT_EQ(physics.Counters().steps, 30u);
}

} // namespace
} // namespace Engine
