/*
 * Drives a CarController through set-up, race start, contacts, triggers, falls and state copying,
 * and checks what it tells its listeners. The model factory, presenter, race world, opponent
 * callbacks and car events all append lines to one shared journal, so a test can check both how
 * often something was raised and in what order. CarIn builds a car for a role and wires the
 * recorders in before set-up; the test then starts the race, advances it with Steps and reads the
 * journal. Contacts and some triggers are delivered by calling the car's handler directly, so no
 * real crash has to be staged. Tests clear the journal where earlier lines would spoil a count.
 */
#include "cars/CarController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cars/BikeSteering.h"
#include "cars/CarTesting.h"
#include "cars/FeverModeController.h"
#include "core/AllServices.h"
#include "core/WorldServices.h"
#include "engine/physics/Rigidbody.h"

namespace CodeBase::Cars::Core {
namespace {

using Engine::Vector3;
using Testing::CarWorldTest;
using Testing::FakeDriverProgress;
using Testing::Journal;
using Testing::RecordingPresenter;
using Testing::RecordingRaceWorld;

// Builds an empty model object and writes down which kind was asked for.
class FakeModelFactory final : public ICarModelFactory {
public:
    // Keeps only the address, so the journal has to outlive the factory; the fixture ensures this
    // by declaring the journal first.
    explicit FakeModelFactory(Journal& journal)
        : _journal(&journal)
    {
    }
    Engine::Object* CreatePlayerCurrentCarModel(CarController& car) override { return Make(car, "player"); }
    Engine::Object* CreateRandomCarModel(CarController& car) override { return Make(car, "random"); }
    Engine::Object* CreateCarModel(CarController& car, const Data::RemoteCarData&) override
    {
        return Make(car, "look");
    }
    // Read at each build, so a test can flip it between two model builds of the same car.
    bool bike = false;

private:
    // The three create calls differ only in the journal line they leave, which is how a test sees
    // which route the car took. The model is created with the car's own object as its second
    // argument, and the pointer returned stays non-null.
    Engine::Object* Make(CarController& car, const char* kind)
    {
        _journal->push_back(std::string("model.") + kind);
        Engine::Object* model = car.GetWorld().CreateObject("Model", car.GetObject());
        // The BikeSteering component on a child object is the only difference between the two
        // models, so it is what IsBike has to react to.
        if (bike)
            car.GetWorld().CreateObject("Handlebar", model)->AddComponent<BikeSteering>();
        return model;
    }
    Journal* _journal;
};

class CarControllerTest : public CarWorldTest {
protected:
    enum class Role { Player, Opponent, Remote };

    // Builds and sets up a car, but does not start it. The order matters: the model factory, race
    // world, presenter factory and listeners are in place before the Setup call, because set-up
    // already asks for a model and raises Initialized for the player. The id comes back in the
    // world lines, such as world.OnFinish(2), and tells cars apart there.
    CarController& CarIn(Role role, const Vector3& at, int id = 0)
    {
        CarController& car = MakeCar(role == Role::Player ? "Player" : "Other", role == Role::Player, &journal);
        car.SetModelFactory(&factory);
        car.Construct(&raceWorld);
        // Each call makes a new presenter, but all of them write to the fixture's journal, so
        // presenter lines carry no hint of which car they belong to.
        car.SetPlayerPresenterFactory([this](CarController&) { return std::make_unique<RecordingPresenter>(journal); });
        Watch(car);
        CarSetup setup = SetupAt(at);
        setup.Id = id;
        setup.FinishPosition = {0.0f, 0.0f, 5000.0f};
        switch (role) {
        case Role::Player: car.SetupPlayer(setup); break;
        case Role::Opponent:
            // An opponent reports through these three callbacks instead of a presenter; the flag
            // of the last one is true for a lost race and is kept in the journal text.
            car.SetupAsOpponent(
                setup, [this] { journal.push_back("opponent.OnStartFly"); },
                [this] { journal.push_back("opponent.OnLanding"); },
                [this](
                    bool lose) { journal.push_back(lose ? "opponent.OnEndGame(true)" : "opponent.OnEndGame(false)"); });
            break;
        case Role::Remote: car.SetupAsRemote(setup, std::nullopt, true); break;
        }
        return car;
    }
    // The lines name the event and not the car. With two watched cars, a count covers both, and a
    // test that needs one car's lines must sort them out itself.
    void Watch(CarController& car)
    {
        subs += car.Finished.Subscribe([this] { journal.push_back("car.Finished"); });
        subs += car.Fell.Subscribe([this] { journal.push_back("car.Fell"); });
        subs += car.Initialized.Subscribe([this] { journal.push_back("car.Initialized"); });
        subs += car.OnStartRace.Subscribe([this] { journal.push_back("car.OnStartRace"); });
        subs += car.Collided.Subscribe([this](const Engine::Collision&, float) { journal.push_back("car.Collided"); });
    }
    static Engine::Rigidbody& Body(CarController& car) { return *car.GetComponent<Engine::Rigidbody>(); }
    static FakeDriverProgress& Driver(CarController& car) { return *car.GetComponent<FakeDriverProgress>(); }
    // Counts whole lines, so the argument must match exactly, including any id or flag in
    // brackets.
    int Count(const std::string& line) const
    {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }

    // A contact with an object of that tag, pushing this car along `normal`.
    Engine::Collision ContactWith(Engine::Object& other, const Vector3& normal = {0, 0, -1}) const
    {
        Engine::Collision collision;
        collision.object = &other;
        Engine::ContactPoint point;
        point.normal = normal;
        point.impulse = 40.0f;
        collision.contacts.push_back(point);
        // The total impulse points against the contact normal: the default normal (0, 0, -1) gives
        // (0, 0, 40).
        collision.impulse = normal * -40.0f;
        return collision;
    }

    // Comes before the recorders that take its address, so it is built before them and destroyed
    // after them.
    Journal journal;
    RecordingRaceWorld raceWorld{&journal};
    FakeModelFactory factory{journal};
    // Declared last and therefore destroyed first, which drops the listeners while the journal
    // they write to still exists.
    Engine::SubscriptionBag subs;
};

// Runs one scenario for the three roles and compares it with a table, so a difference between
// roles shows up as a single changed cell.
TEST_F(CarControllerTest, RolesAtAGlance)
{
    MakeRoad();
    Engine::Object* prop = MakeBox("Prop", "prop", {50, 1, 0}, {1, 1, 1});
    struct Case {
        Role role;
        const char* model;
        bool opponentLayer;
        bool collided;
        bool feverEvents;
        bool drives;
    };
    const Case cases[] = {
        {Role::Player, "model.player", false, true, true, true},
        {Role::Opponent, "model.random", true, false, false, true},
        {Role::Remote, "model.random", true, true, false, false},
    };
    // The cars stand ten units apart at x = -15, -5 and 5, each on its own line along the road.
    float x = -15.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model + std::to_string(static_cast<int>(c.role)));
        // The counts below must cover the current role alone.
        journal.clear();
        CarController& car = CarIn(c.role, {x, 0.05f, 0.0f});
        x += 10.0f;
        EXPECT_EQ(Count(c.model), 1);
        EXPECT_EQ(car.GetObject()->Layer() == opponentLayer, c.opponentLayer);
        // The model is a separate object, so its layer is checked as well as the car's.
        EXPECT_EQ(car.CurrentCarModel()->Layer() == opponentLayer, c.opponentLayer);
        EXPECT_EQ(car.IsRemote(), c.role == Role::Remote);
        EXPECT_EQ(car.IsPlayer, c.role == Role::Player);
        EXPECT_EQ(Count("car.Initialized"), c.role == Role::Player ? 1 : 0);
        // With the 0.08 tolerance, the player's scale may lie between 0.92 and 1.08, and that of
        // the other roles between 0.25 and 0.41.
        EXPECT_NEAR(
            car.GetComponent<FeverModeController>()->FeverScale(), c.role == Role::Player ? 1.0f : 0.33f, 0.08f);

        if (c.role == Role::Remote)
            car.PlayRaceFx(); // copies are never released
        else
            car.StartRace();
        EXPECT_EQ(Body(car).IsKinematic(), c.role == Role::Remote);
        int progress = 0;
        // Subscribed after the start, so only the 60 steps below are counted. The handle is
        // destroyed before the counter it refers to, since it is declared later.
        auto heard
            = car.GetComponent<FeverModeController>()->FeverProgressChanged.Subscribe([&](float) { ++progress; });
        const Vector3 start = car.Position();
        Steps(60);
        EXPECT_EQ((car.Position() - start).Magnitude() > 1.0f, c.drives);
        // Exactly one event a step for the player and none for the others; a second listener chain
        // inside the car would give 120.
        EXPECT_EQ(progress, c.feverEvents ? 60 : 0);

        car.OnCollisionEnter(ContactWith(*prop));
        EXPECT_EQ(Count("car.Collided"), c.collided ? 1 : 0);
        EXPECT_EQ(Count("presenter.OnImpact"), c.role == Role::Player ? 1 : 0);
        // Takes the car out of the world, so that it neither drives nor writes journal lines
        // during the next role's steps.
        car.GetObject()->SetActive(false);
    }
}

// Hands the player one contact for each tag and compares the whole journal, so an extra line or a
// swapped order fails as well as a missing one.
TEST_F(CarControllerTest, ContactsAreAnsweredByTag)
{
    MakeRoad();
    Engine::Object* road = MakeBox("RoadPiece", "road", {60, 1, 0}, {1, 1, 1});
    Engine::Object* obstacle = MakeBox("Crate", "port_obstacle", {62, 1, 0}, {1, 1, 1});
    Engine::Object* block = MakeBox("Block", "hard_block", {64, 1, 0}, {1, 1, 1});
    CarController& car = CarIn(Role::Player, {0, 0.05f, 0});
    car.StartRace();
    Steps(60);
    // Taken after the last step. No step runs between here and the final check, so any change in
    // speed comes from the contacts.
    const float speed = car.Simulation()->Speed();

    // {object, hooks raised}: the road is silent; obstacles and blocks have
    // their own hook instead of OnImpact and still count as a collision.
    struct Case {
        Engine::Object* other;
        Journal expected;
    };
    const Case cases[] = {
        {road, {}},
        {obstacle, {"presenter.OnPortObstacleHit", "car.Collided"}},
        {block, {"presenter.OnHardBlockHit", "car.Collided"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        // The normal has length 1 (0.36 + 0.64) and leans up and back, as if the car had struck
        // something ahead of it.
        car.OnCollisionEnter(ContactWith(*c.other, {0, 0.6f, -0.8f}));
        EXPECT_EQ(journal, c.expected) << c.other->Name();
    }
    // Three contacts cost 0.54 in total, which is two penalties of 0.27 and not three.
    EXPECT_NEAR(car.Simulation()->Speed(), speed - 2 * 0.27f, 1e-5f);
}

// Tries the same contact first on the ground and then in the air, where it must count once even
// when it is repeated.
TEST_F(CarControllerTest, FinishPlatformLandingCountsOnceAndOnlyInFlight)
{
    MakeRoad();
    Engine::Object* platform = MakeBox("Platform", "finish_road", {60, 1, 0}, {1, 1, 1});
    CarController& car = CarIn(Role::Player, {0, 0.05f, 0});
    car.StartRace();
    Steps(5);
    car.OnCollisionEnter(ContactWith(*platform, {0, 1, 0}));
    EXPECT_EQ(Count("presenter.OnFinishPlatformLanded"), 0); // grounded
    EXPECT_FLOAT_EQ(Body(car).Drag(), 0.0f);

    // Lifts the car 30 units above the road; the two steps after it let the simulation find that
    // there is no ground below.
    car.PlaceAtStart({{0, 30, 0}, {0, 0, 1}});
    Steps(2);
    // An assert, because the landing checks below mean nothing unless the car is in flight.
    ASSERT_TRUE(car.Simulation()->IsFlying());
    car.OnCollisionEnter(ContactWith(*platform, {0, 1, 0}));
    // The repeated contact must not raise the hook again.
    car.OnCollisionEnter(ContactWith(*platform, {0, 1, 0}));
    EXPECT_EQ(Count("presenter.OnFinishPlatformLanded"), 1);
    EXPECT_FLOAT_EQ(Body(car).Drag(), 0.19f);
    EXPECT_TRUE(car.IsFinishLanded());
}

TEST_F(CarControllerTest, ACarGivenNoFactoryTakesTheOneOfItsOwnWorldsGame)
{
    // Two games in one process, each with its container: a car asks the
    // container of the game whose world it is in, and a car in a world
    // without one builds no model rather than borrowing another game's.
    Infrastructure::Services::AllServices services;
    services.RegisterSingle<ICarModelFactory>(std::make_shared<FakeModelFactory>(journal));
    Infrastructure::Services::WorldServices::Install(world, services);
    MakeRoad();
    // Made without CarIn, since CarIn sets a factory on the car and the container would then not
    // be asked.
    CarController& car = MakeCar("Player", true, &journal);
    car.SetupPlayer(SetupAt({0, 0.05f, 0}));
    EXPECT_EQ(Count("model.player"), 1);
    EXPECT_NE(car.CurrentCarModel(), nullptr);

    // No services are installed for this world, so the car built in it has nowhere to get a
    // factory from.
    Engine::World elsewhere;
    CarObjectOptions options;
    options.PlaceholderWheels = true;
    CarController& stray = CarObjectBuilder::Build(elsewhere, nullptr, options);
    stray.SetupPlayer(SetupAt({0, 0.05f, 0}));
    EXPECT_EQ(stray.CurrentCarModel(), nullptr);
    // Still 1: the second car's set-up did not reach the first game's factory.
    EXPECT_EQ(Count("model.player"), 1);
}

TEST_F(CarControllerTest, RemoteContactIsSoftenedWhenDampingIsSet)
{
    MakeRoad();
    CarController& remote = CarIn(Role::Remote, {10, 0.05f, 0});
    // Set up by hand, because the damping has to be in the CarSetup before SetupPlayer receives
    // it.
    CarController& car = MakeCar("Player", true, &journal);
    car.SetModelFactory(&factory);
    CarSetup setup = SetupAt({0, 0.05f, 0});
    setup.RemoteImpactDamping = 0.75f;
    car.SetupPlayer(setup);
    car.StartRace();
    Steps(60);
    // The velocity as the simulation has it is the baseline; whatever the body has beyond it
    // counts as the push of the contact.
    const Vector3 written = car.Simulation()->CarVelocity();
    Body(car).SetVelocity(written + Vector3(8, 0, 0)); // the push of the contact
    // The push of 8 along x is damped by 0.75, so 8 x 0.25 = 2 is left. The contact object must be
    // a remote car for this path.
    car.OnCollisionEnter(ContactWith(*remote.GetObject(), {-1, 0, 0}));
    EXPECT_NEAR(Body(car).Velocity().x - written.x, 2.0f, 1e-4f); // a quarter is kept
}

// Lets both cars drive through real trigger boxes and checks each car's four closing lines in
// order.
TEST_F(CarControllerTest, FinishTriggerRaisesFinishedBeforeTheWorldHearsIt)
{
    MakeRoad();
    // One box for each car's line, both at z = 80. The cars also start level, which brings them to
    // the finish together.
    MakeBox("Finish", "finish", {-10, 1, 80}, {8, 4, 2}, true);
    MakeBox("Finish", "finish", {10, 1, 80}, {8, 4, 2}, true);
    CarController& player = CarIn(Role::Player, {-10, 0.05f, 0}, 0);
    CarController& rival = CarIn(Role::Opponent, {10, 0.05f, 0}, 2);
    player.StartRace();
    rival.StartRace();
    journal.clear();
    Steps(300);

    const Journal playerOrder{"car.Finished", "presenter.OnFinishSuccess", "driver.OnEndGame", "world.OnFinish(0)"};
    const Journal rivalOrder{"car.Finished", "opponent.OnEndGame(false)", "driver.OnEndGame", "world.OnFinish(2)"};
    const auto at = [this](const std::string& line) { return std::find(journal.begin(), journal.end(), line); };
    // Asserts that both cars arrived within the 300 steps before the lines are sorted.
    ASSERT_NE(at("world.OnFinish(0)"), journal.end());
    ASSERT_NE(at("world.OnFinish(2)"), journal.end());
    // Both cars cross in the same step: pick each car's lines out in order.
    Journal p, r;
    // Two kinds of line, car.Finished and driver.OnEndGame, are the same for both cars and must be
    // assigned by context. The first car.Finished goes to p; once p holds its four lines, the next
    // one goes to r. The split relies on the player's lines coming first.
    bool rivalNext = false;
    for (const std::string& line : journal) {
        if (line == "car.Finished") {
            rivalNext = (p.empty() && !r.empty()) || (!p.empty() && p.size() == playerOrder.size());
            (rivalNext ? r : p).push_back(line);
            continue;
        }
        // These lines belong to one car by their text. A driver line goes to p only when p holds
        // exactly car.Finished and presenter.OnFinishSuccess, and otherwise to r.
        if (line == "presenter.OnFinishSuccess" || line == "world.OnFinish(0)")
            p.push_back(line);
        else if (line.starts_with("opponent.OnEndGame") || line == "world.OnFinish(2)")
            r.push_back(line);
        else if (line == "driver.OnEndGame")
            (p.size() == 2 && p.back() == "presenter.OnFinishSuccess" ? p : r).push_back(line);
    }
    EXPECT_EQ(p, playerOrder);
    EXPECT_EQ(r, rivalOrder);
    EXPECT_EQ(Count("car.Finished"), 2); // once each, though the cars stay in the trigger
    // A finished car stays active, unlike one that fell.
    EXPECT_TRUE(player.IsActive());
    EXPECT_FLOAT_EQ(player.Simulation()->GravityPower(), 50.0f);
}

TEST_F(CarControllerTest, FallingOffTheRoadEndsTheRaceInOrder)
{
    // A short road, so that both cars run off its end and fall within the 300 steps.
    MakeRoad(40.0f, 40.0f);
    CarController& player = CarIn(Role::Player, {-10, 0.05f, 0}, 0);
    CarController& rival = CarIn(Role::Opponent, {10, 0.05f, 0}, 1);
    player.StartRace();
    rival.StartRace();
    // Each presenter line is collected below, so lines from set-up and start have to go first.
    journal.clear();
    Steps(300);
    Journal playerLines, rivalLines;
    for (const std::string& line : journal) {
        if (line.find("presenter") != std::string::npos || line == "world.OnLose(0)")
            playerLines.push_back(line);
        if (line.starts_with("opponent.OnEndGame"))
            rivalLines.push_back(line);
    }
    EXPECT_EQ(playerLines, (Journal{"presenter.OnFellInRace", "world.OnLose(0)"}));
    EXPECT_EQ(rivalLines, (Journal{"opponent.OnEndGame(true)"}));
    EXPECT_EQ(Count("car.Fell"), 2);
    EXPECT_EQ(Count("driver.OnEndGame"), 2);
    // The rival's fall reaches its own callback but not the race world; only the player's fall is
    // reported as a loss.
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "world.OnLose(1)"), journal.end());
    EXPECT_FALSE(player.IsActive());
    // The player's fall: the car turns inactive and Fell comes before the presenter hears it.
    const auto fell = std::find(journal.begin(), journal.end(), "car.Fell");
    EXPECT_LT(fell, std::find(journal.begin(), journal.end(), "presenter.OnFellInRace"));
}

// Sets up a car again in the middle of a race and checks that nothing of the first run remains:
// same flow object, new pose, no input, and events heard once.
TEST_F(CarControllerTest, SetUpTwiceKeepsOneFlowAndStartsFromThePose)
{
    MakeRoad();
    CarController& car = CarIn(Role::Player, {0, 0.05f, 0});
    CarRaceFlow* flow = car.RaceFlow();
    car.StartRace();
    Steps(40);
    journal.clear();

    CarSetup setup = SetupAt({5, 0.05f, 20}, Vector3(1, 0, 1));
    car.SetupPlayer(setup);
    EXPECT_EQ(car.RaceFlow(), flow);
    // The forward direction (1, 0, 1) has equal x and z parts, which is a 45 degree heading; both
    // angles must start from it.
    EXPECT_NEAR(car.MovingAngle(), 45.0f, 1e-3f);
    EXPECT_NEAR(car.DriftAngle(), 45.0f, 1e-3f);
    // Until StartRace is called again the car is inactive, its body is kinematic and its steering
    // is zero.
    EXPECT_FALSE(car.IsActive());
    EXPECT_TRUE(Body(car).IsKinematic());
    EXPECT_EQ(car.Input().Current().Steering, 0.0f);

    car.StartRace();
    // The journal was cleared before the second set-up, so this counts the second start alone.
    EXPECT_EQ(Count("car.OnStartRace"), 1);
    const Vector3 v = Body(car).Velocity();
    // The start gives a velocity of 0.1 along the new heading, about 0.0707 each in x and z.
    EXPECT_NEAR(v.Magnitude(), 0.1f, 1e-5f);
    EXPECT_NEAR(v.x, v.z, 1e-5f);
    // A single-car race shows no label for the player.
    EXPECT_EQ(Driver(car).labelDelay, -1.0f);
    car.Input().Set(0.5f);
    Steps(1);
    // One flow, so its events are heard once.
    car.OnTriggerEnter(*MakeBox("Finish", "finish", {100, 0, 0}, {1, 1, 1}, true)->GetComponent<Engine::Collider>());
    // A second flow left listening after the repeated set-up would make these counts 2.
    EXPECT_EQ(Count("car.Finished"), 1);
    EXPECT_EQ(Count("presenter.OnFinishSuccess"), 1);
}

TEST_F(CarControllerTest, MultiplayerStartShowsThePlayersLabelAfterASecond)
{
    MakeRoad();
    // Set before the car is built and started, so the start already sees a multiplayer race. The
    // label delay then becomes 1, against -1 in a single-car race.
    raceWorld.multiplayer = true;
    CarController& car = CarIn(Role::Player, {0, 0.05f, 0});
    car.StartRace();
    EXPECT_FLOAT_EQ(Driver(car).labelDelay, 1.0f);
    EXPECT_FALSE(Driver(car).instantLabel);
}

TEST_F(CarControllerTest, ABikeModelMakesABike)
{
    factory.bike = true;
    CarController& car = CarIn(Role::Opponent, {0, 0.05f, 0});
    EXPECT_TRUE(car.IsBike());
    factory.bike = false;
    // Builds the model again on the same car; the answer must follow the new model and not keep
    // the earlier result.
    car.InitCarModel();
    EXPECT_FALSE(car.IsBike());
}

// Copies one car's state to another that runs no simulation of its own, and checks that both then
// report the same values.
TEST_F(CarControllerTest, CaptureAndApplyReproduceTheState)
{
    MakeRoad(200.0f);
    CarController& driven = CarIn(Role::Player, {-20, 0.05f, 0});
    CarController& copy = CarIn(Role::Opponent, {40, 0.05f, 0});
    copy.Deactivate(); // as the replay does
    driven.StartRace();
    Steps(120);
    // Steering for 20 steps builds up drift, so the drift fields compared below are not simply
    // zero.
    driven.Input().Set(0.7f);
    Steps(20);

    const CarSimState state = driven.CaptureSimState();
    // The trip through floats must lose nothing, hence the exact comparison.
    EXPECT_EQ(CarSimState::FromFloats(state.ToFloats()), state);
    copy.ApplySimState(state);
    // Checked before the physics step, so the copy has to know its grounding as soon as the state
    // is applied.
    EXPECT_EQ(copy.IsGrounded(), driven.IsGrounded());
    physics.OnPhysicsStep(Dt); // the kinematic move lands at the next step
    driven.Deactivate();

    const CarSimState applied = copy.CaptureSimState();
    // Position and rotation pass through the physics body and get a tolerance; the plain values
    // after them must match exactly.
    EXPECT_NEAR((applied.Position - state.Position).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(Engine::Quaternion::Angle(applied.Rotation, state.Rotation), 0.0f, 0.05f);
    EXPECT_EQ(applied.CurrentSpeed, state.CurrentSpeed);
    EXPECT_EQ(applied.MovingAngle, state.MovingAngle);
    EXPECT_EQ(applied.DriftAngle, state.DriftAngle);
    EXPECT_EQ(applied.SteeringAmount, state.SteeringAmount);
    EXPECT_EQ(applied.DriftValue, state.DriftValue);
    EXPECT_EQ(applied.FeverValue, state.FeverValue);
    // Guards the comparison of drift values: two zeros would match without proving anything.
    EXPECT_GT(state.DriftValue, 0.1f);
    EXPECT_TRUE(copy.IsGrounded());

    // An airborne pose reads as airborne.
    CarSimState high = state;
    high.Position.y += 30.0f;
    copy.ApplySimState(high);
    // No physics step has run since the pose was applied, so the answer must come from the new
    // pose, 30 units up.
    EXPECT_FALSE(copy.IsGrounded());
}

// The trigger and the drift zone are reported by direct calls; the boost box stands at x = 100,
// away from the car's path.
TEST_F(CarControllerTest, RampBoostAndDriftZoneFillTheCar)
{
    MakeRoad();
    CarController& car = CarIn(Role::Player, {0, 0.05f, 0});
    car.StartRace();
    Steps(10);
    car.OnTriggerEnter(*MakeBox("Boost", "ramp_boost", {100, 0, 0}, {1, 1, 1}, true)->GetComponent<Engine::Collider>());
    EXPECT_FLOAT_EQ(car.FeverValue(), 1.0f);
    EXPECT_FLOAT_EQ(car.Simulation()->Speed(), 5.1f);
    car.OnDriftZoneComplete();
    Steps(1);
    // Fever is read one step after the drift zone call, and the presenter must have heard of its
    // start exactly once.
    EXPECT_TRUE(car.GetComponent<FeverModeController>()->IsFever());
    EXPECT_EQ(Count("presenter.OnFeverStarted"), 1);
}

TEST_F(CarControllerTest, ADeactivatedCarRunsNoStep)
{
    MakeRoad();
    CarController& car = CarIn(Role::Player, {0, 0.05f, 0});
    car.StartRace();
    Steps(30);
    car.Deactivate();
    // Read after Deactivate, so the test covers the steps that follow and not what Deactivate
    // itself does to the speed.
    const float speed = car.Simulation()->Speed();
    Steps(30);
    EXPECT_EQ(car.Simulation()->Speed(), speed);
    EXPECT_FALSE(car.Enabled());
}

} // namespace
} // namespace CodeBase::Cars::Core
