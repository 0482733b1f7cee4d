/*
 * Tests knock-outs from the contact to the driver being marked out, and the gate that screens
 * peers' requests. The fixture builds an attacking player car and a rival, and both report into
 * one shared journal, so tests can check what happened, how often and in which order. Contacts are
 * made by hand through Hit, which gives exact impulses and normals. Tests that need a fresh rival
 * switch its elimination component off and on again.
 */
#include <gtest/gtest.h>

#include "cars/CarTesting.h"
#include "cars/EliminationRequestGate.h"
#include "cars/Eliminator.h"
#include "cars/ITricksRotation.h"
#include "cars/OpponentElimination.h"

namespace CodeBase::Cars::Core {
namespace {

using Engine::Vector3;
using Testing::CarWorldTest;
using Testing::FakeDriverProgress;
using Testing::Journal;
using Testing::RecordingPresenter;

// The flag lets a test switch the trick factor of 4 on and off without any real rotation.
class FakeTricks final : public Engine::Component, public ITricksRotation {
public:
    float Angle() override { return 0.0f; }
    bool IsPerforming() const override { return performing; }
    void Initialize() override { }
    bool performing = false;
};

// Stops the car and marks its driver out, as the game's own outcomes do, but writes to the journal
// instead of crediting a score or reporting a loss.
class RecordingOutcome final : public IEliminationOutcome {
public:
    explicit RecordingOutcome(Journal& journal)
        : _journal(&journal)
    {
    }
    void Apply(CarController& car, IDriverProgress* raceData) override
    {
        _journal->push_back("outcome.Apply");
        car.Deactivate();
        if (raceData)
            raceData->MarkAsEliminated();
    }

private:
    Journal* _journal;
};

// The attacker starts at the origin and the target 6 m along x, so the cars meet only when a test
// says so.
class EliminationTest : public CarWorldTest {
protected:
    EliminationTest()
    {
        MakeRoad();
        CarObjectOptions options;
        options.Name = "Attacker";
        options.PlaceholderWheels = true;
        options.Companions = [](Engine::Object& car) {
            car.AddComponent<FakeDriverProgress>();
            car.AddComponent<FakeTricks>();
        };
        attacker = &CarObjectBuilder::Build(world, nullptr, options);
        // Eliminator's Awake looks up the car controller and the rigidbody, so it goes onto a car
        // that is already built.
        attacker->GetObject()->AddComponent<Eliminator>();
        attacker->SetPlayerPresenterFactory(
            [this](CarController&) { return std::make_unique<RecordingPresenter>(journal); });
        attacker->SetupPlayer(SetupAt({0, 0.05f, 0}));
        attacker->StartRace();

        // Built as the race builds its rivals: the elimination comes before
        // the car's controller.
        CarObjectOptions targetOptions;
        targetOptions.Name = "Target";
        targetOptions.IsPlayer = false;
        targetOptions.PlaceholderWheels = true;
        targetOptions.Companions = [this](Engine::Object& car) {
            car.AddComponent<FakeDriverProgress>(&journal);
            car.AddComponent<OpponentElimination>();
        };
        target = &CarObjectBuilder::Build(world, nullptr, targetOptions);
        target->SetModelFactory(nullptr);
        elimination = target->GetComponent<OpponentElimination>();
        elimination->Construct(std::make_shared<RecordingOutcome>(journal));
        subs += elimination->Eliminated.Subscribe(
            [this](EliminationType type) { journal.push_back("Eliminated(" + std::string(ToString(type)) + ")"); });
        subs
            += elimination->EliminationRequested.Subscribe([this](EliminationType) { journal.push_back("Requested"); });
        target->SetupAsOpponent(SetupAt({6, 0.05f, 0}), nullptr, nullptr, nullptr);
        target->StartRace();
        Steps(20);
        // Drops whatever set-up and the first steps wrote, so a test counts its own events only.
        journal.clear();
    }

    // A contact of the attacker with the target: total impulse and one normal.
    void Hit(const Vector3& impulse, const Vector3& normal)
    {
        Engine::Collision collision;
        collision.object = target->GetObject();
        Engine::ContactPoint point;
        point.normal = normal;
        collision.contacts.push_back(point);
        collision.impulse = impulse;
        // Calls the handler directly, so the points follow from the given impulse and not from a
        // simulated crash.
        attacker->OnCollisionEnter(collision);
    }
    int Count(const std::string& line) const
    {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }

    Journal journal;
    CarController* attacker = nullptr;
    CarController* target = nullptr;
    OpponentElimination* elimination = nullptr;
    // Declared after the journal, so it is destroyed before the journal its callbacks write to.
    Engine::SubscriptionBag subs;
};

// The second case reaches 19200 points only with both factors applied. The last has a normal whose
// dot product with the target's forward is 0.6, above the 0.5 limit for a side contact, so it
// stays at 1176 points; with the side factor it would be 4704 and explode.
TEST_F(EliminationTest, DamagePointsDecide)
{
    // The target faces +z: a normal along z is head-on, along x a side contact.
    struct Case {
        float impulse;
        Vector3 normal;
        bool trick;
        bool explodes;
    };
    const Case cases[] = {
        {1200.0f, {0, 0, 1}, false, false}, {1200.0f, {1, 0, 0}, true, true}, // 1200 x 4 x 4 = 19200
        {4700.0f, {0, 0, 1}, false, false}, // not above 4700
        {4701.0f, {0, 0, -1}, false, true},
        {1176.0f, {0.8f, 0, 0.6f}, false, false}, // 60 degrees off is not a side: 1176 x 4 would
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impulse);
        journal.clear();
        elimination->SetEnabled(false); // a clean target each time
        elimination->SetEnabled(true);
        // The outcome of an earlier explosion deactivated the car, so it is enabled again for the
        // next case.
        target->SetEnabled(true);
        attacker->GetComponent<FakeTricks>()->performing = c.trick;
        // The normals have length 1, so the impulse's magnitude is exactly the case's number. None
        // has a vertical part, so the roof rule stays out of it.
        Hit(c.normal * -c.impulse, c.normal);
        EXPECT_EQ(elimination->IsEliminated(), c.explodes);
        EXPECT_EQ(Count("Eliminated(Exploded)"), c.explodes ? 1 : 0);
        EXPECT_EQ(Count("presenter.OnEliminatedTarget"), c.explodes ? 1 : 0);
        // A contact too weak to explode the car must still leave the mark that a later request or
        // fall relies on.
        EXPECT_TRUE(elimination->IsMarked() || c.explodes);
    }
}

// The target must end up inactive with its driver out, while the attacker drives on as if the
// contact had not slowed it.
TEST_F(EliminationTest, AnExplosionKeepsTheAttackersSpeedAndThrowsTheWreck)
{
    Steps(1);
    auto& body = *attacker->GetComponent<Engine::Rigidbody>();
    const Vector3 before = attacker->GetComponent<Eliminator>()->LastVelocity();
    // No physics step follows, so the stored velocity is still the one from before the bounce, and
    // the explosion has to put it back.
    body.SetVelocity(before + Vector3(0, 0, -9.0f)); // the bounce of the contact
    Hit({0, 0, -5000.0f}, {0, 0, 1});
    ASSERT_TRUE(elimination->IsEliminated());
    EXPECT_EQ(body.Velocity(), before);
    EXPECT_FALSE(target->IsActive());
    EXPECT_EQ(target->GetComponent<Engine::Rigidbody>()->Mass(), 1.0f);
    EXPECT_TRUE(target->GetComponent<FakeDriverProgress>()->isEliminated);
    // Once out, further hits and effects do nothing.
    journal.clear();
    // 9000 points would be enough, but an eliminated target is turned away before points are
    // counted, so the presenter hears nothing either.
    Hit({0, 0, -9000.0f}, {0, 0, 1});
    elimination->PlayEliminationFx(EliminationType::Exploded);
    EXPECT_EQ(Count("Eliminated(Exploded)"), 0);
    EXPECT_EQ(Count("presenter.OnEliminatedTarget"), 0);
}

// A vertical normal has no part along the target's forward, so the side factor applies: 250 x 4 =
// 1000 is not above the limit, 250.25 x 4 = 1001 is.
TEST_F(EliminationTest, LandingOnTheRoofNeedsMoreThanAThousand)
{
    for (auto [impulse, explodes] : {std::pair{250.0f, false}, {250.25f, true}}) { // x4: vertical normals are side-on
        elimination->SetEnabled(false);
        elimination->SetEnabled(true);
        // A landing needs both a push almost straight down and a height difference above 1.4 m; 2
        // m meets the second.
        attacker->GetTransform().SetPosition(target->Position() + Vector3(0, 2.0f, 0));
        Hit({0, -impulse, 0}, {0, 1, 0});
        EXPECT_EQ(elimination->IsEliminated(), explodes) << impulse;
        if (explodes) {
            // The upward speed is replaced, not added to, so it can be compared exactly.
            EXPECT_EQ(attacker->GetComponent<Engine::Rigidbody>()->Velocity().y, 18.0f);
        }
    }
}

// Both hits are far above 4700 points, so the missing outcome is the one thing that stops them.
// The direct call to Eliminate has to stop there too.
TEST_F(EliminationTest, ACarWithoutAnOutcomeIgnoresHits)
{
    Engine::LogCapture log;
    elimination->Construct(nullptr);
    Hit({0, 0, -90000.0f}, {1, 0, 0});
    Hit({0, 0, -90000.0f}, {1, 0, 0});
    elimination->Eliminate(EliminationType::Exploded);
    EXPECT_FALSE(elimination->IsEliminated());
    EXPECT_TRUE(target->IsActive());
    EXPECT_EQ(Count("Eliminated(Exploded)"), 0);
    EXPECT_TRUE(log.Contains("has no elimination outcome"));
}

TEST_F(EliminationTest, RequestsAreConfirmedOnlyRightAfterAContact)
{
    // Four frames make 0.5 s, which still counts as right after the contact, and five make 0.625
    // s, which does not. A step of 0.125 is exact in binary, so rounding cannot blur the limit.
    for (auto [frames, confirmed] : {std::pair{4, true}, {5, false}}) { // frames of 0.125 s
        elimination->SetEnabled(false);
        elimination->SetEnabled(true);
        elimination->MarkAsCollided();
        world.RunFrames(frames, 0.125);
        elimination->ConfirmElimination(EliminationType::Exploded);
        EXPECT_EQ(elimination->IsEliminated(), confirmed) << frames;
    }
    // Without authority a hit is only asked for.
    elimination->SetEnabled(false);
    elimination->SetEnabled(true);
    elimination->SetAuthority(false);
    journal.clear();
    Hit({0, 0, -9000.0f}, {0, 0, 1});
    // The attacker's presenter is told at once, although the target stays in the race until the
    // request is confirmed.
    EXPECT_EQ(journal, (Journal{"presenter.OnImpact", "Requested", "presenter.OnEliminatedTarget"}));
    EXPECT_FALSE(elimination->IsEliminated());
}

TEST_F(EliminationTest, AFallSoonAfterAHitIsAnElimination)
{
    target->PlaceAtStart({{6, 40, 0}, {0, 0, 1}}); // airborne: the mark is not cleared
    elimination->MarkAsCollided();
    // Five seconds is ten times the window for requests, yet the mark must hold while the car is
    // in the air.
    world.RunFrames(60 * 5, 1.0 / 60.0);
    EXPECT_TRUE(elimination->IsMarked());
    // It falls below the finish: driver out, elimination by fall, no effects.
    target->GetComponent<Engine::Rigidbody>()->SetMass(50.0f);
    target->RaceFlow()->Configure(SetupAt({6, 40, 0}), false, nullptr);
    target->GetTransform().SetPosition({6, -10, 0});
    target->RaceFlow()->CheckLosing();
    EXPECT_TRUE(elimination->IsEliminated());
    EXPECT_EQ(Count("Eliminated(Fallen)"), 1);
    EXPECT_EQ(target->GetComponent<Engine::Rigidbody>()->Mass(), 50.0f);
    EXPECT_TRUE(target->GetComponent<FakeDriverProgress>()->isEliminated);
}

TEST_F(EliminationTest, APeersRequestIsCheckedBeforeItIsConfirmed)
{
    using Gate = EliminationRequestGate;
    // Slot 3 is the one known car and sender 7 the one member, so each refused request below fails
    // exactly one check.
    Gate gate([this](int slot) { return slot == 3 ? elimination : nullptr; }, [](int sender) { return sender == 7; });
    struct Case {
        Gate::Request request;
        Gate::Verdict verdict;
    };
    const Case refused[] = {
        {{7, 3, 2}, Gate::Verdict::BadType}, // a fall is never asked for
        {{7, 3, -1}, Gate::Verdict::BadType},
        {{7, 3, 1 << 30}, Gate::Verdict::BadType},
        {{7, 4, 1}, Gate::Verdict::NoSuchCar},
        {{8, 3, 1}, Gate::Verdict::NotAMember},
    };
    Engine::LogCapture log;
    // Marked beforehand, so the gate alone keeps the refused requests from eliminating the car.
    elimination->MarkAsCollided();
    for (const Case& c : refused)
        EXPECT_EQ(gate.Receive(c.request, 1.0), c.verdict);
    EXPECT_FALSE(elimination->IsEliminated());

    // One request per car per half second: the second within 0.5 s is
    // dropped even though the car was marked.
    elimination->SetAuthority(false); // the first passes the gate but not the car's own rules
    // Passes at 1.0 although refusals came at the same time, because a refusal does not start the
    // half second.
    EXPECT_EQ(gate.Receive({7, 3, 1}, 1.0), Gate::Verdict::Passed);
    elimination->SetAuthority(true);
    EXPECT_EQ(gate.Receive({7, 3, 1}, 1.4), Gate::Verdict::TooSoon);
    EXPECT_FALSE(elimination->IsEliminated());
    // Exactly 0.5 s after the last pass is late enough. The gate's time is given by hand and the
    // world has not run since, so the car's mark is still fresh.
    EXPECT_EQ(gate.Receive({7, 3, 1}, 1.5), Gate::Verdict::Passed);
    EXPECT_TRUE(elimination->IsEliminated());
    EXPECT_TRUE(log.Contains("elimination request was dropped"));
}

} // namespace
} // namespace CodeBase::Cars::Core
