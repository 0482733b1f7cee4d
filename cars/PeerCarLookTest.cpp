// What other devices and replays hand a car: its look and name, and state
// values that may not be numbers.
#include "cars/PeerCarLook.h"

#include <gtest/gtest.h>

#include <limits>

#include "cars/CarTesting.h"

namespace CodeBase::Cars::Core {
namespace {

using namespace Testing;
using Data::CarColorId;
using Data::SpoilerId;
using Raw = PeerCarLook::Raw;

class PeerCarLookTest : public ::testing::Test {
protected:
    // Declared before the checker, which keeps pointers into it: it is built first and destroyed
    // last.
    CarContent content;
    PeerCarLook look{content.staticData, content.colors};

    const StaticData::CarModelData& ModelWithKits() const
    {
        for (const auto* model : content.staticData.AllCarModels()) {
            // Two kits make body 1 a valid value that differs from the default, so a test can tell
            // a kept body from a reset one.
            if (model->BodyKits.size() > 1 && !model->Spoilers.AvailableSpoilers.empty())
                return *model;
        }
        throw std::logic_error("no model with kits and spoilers");
    }
};

TEST_F(PeerCarLookTest, AValidLookPassesUnchanged)
{
    // The values sit at or near the edges: the last body kit, and a rim index of -3, which needs
    // at least four default colours to be valid.
    const auto& model = ModelWithKits();
    const Data::RemoteCarData sent(model.CarModel, CarColorId::Custom, 2, model.Spoilers.AvailableSpoilers.front(),
        static_cast<int>(model.BodyKits.size()) - 1, -3);
    EXPECT_EQ(look.Check(sent), sent);
}

// Each row breaks one field and leaves the rest valid. Body 1 and an offered spoiler must survive
// in the rows that break something else, which shows that a repair does not spread.
TEST_F(PeerCarLookTest, EachValueOutOfRangeFallsBackAlone)
{
    const auto& model = ModelWithKits();
    const int id = static_cast<int>(model.CarModel);
    const int custom = static_cast<int>(content.colors.CustomColors().size());
    const int defaults = static_cast<int>(content.colors.DefaultColors().size());
    const auto kept = static_cast<std::int32_t>(model.Spoilers.AvailableSpoilers.front());
    struct Case {
        const char* what;
        Raw raw;
        Data::RemoteCarData expected;
    };
    const int kits = static_cast<int>(model.BodyKits.size());
    // The bad values are the first ones past each limit. Custom rims count from 1, so custom + 1
    // is the first too high; default rims end at -(defaults - 1), so with 5 defaults -4 is valid
    // and -5 is not.
    const Case cases[] = {
        {"colour id", {id, 99, 0, kept, 1, 0}, {model.CarModel, CarColorId::Non, 0, SpoilerId(kept), 1, 0}},
        {"negative colour", {id, -5, 0, kept, 1, 0}, {model.CarModel, CarColorId::Non, 0, SpoilerId(kept), 1, 0}},
        {"custom index", {id, 14, custom, kept, 1, 0}, {model.CarModel, CarColorId::Non, 0, SpoilerId(kept), 1, 0}},
        {"spoiler", {id, 1, 0, 4000, 1, 0}, {model.CarModel, CarColorId::Red, 0, SpoilerId::Undefined, 1, 0}},
        {"body kit", {id, 1, 0, kept, kits, 0}, {model.CarModel, CarColorId::Red, 0, SpoilerId(kept), 0, 0}},
        {"body kit negative", {id, 1, 0, kept, -1, 0}, {model.CarModel, CarColorId::Red, 0, SpoilerId(kept), 0, 0}},
        {"rims custom", {id, 1, 0, kept, 1, custom + 1}, {model.CarModel, CarColorId::Red, 0, SpoilerId(kept), 1, 0}},
        {"rims default", {id, 1, 0, kept, 1, -defaults}, {model.CarModel, CarColorId::Red, 0, SpoilerId(kept), 1, 0}},
        {"colour index of a default colour", {id, 1, 77, kept, 1, 0},
            {model.CarModel, CarColorId::Red, 0, SpoilerId(kept), 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::LogCapture log;
        EXPECT_EQ(look.Check(c.raw), c.expected);
    }
}

TEST_F(PeerCarLookTest, AnUnknownModelGivesTheFirstModelsDefaultLook)
{
    // One below the range, the first number past it, and the largest int.
    for (int model : {-1, content.staticData.CarModelsCount(), std::numeric_limits<int>::max()}) {
        // A new capture for each model, so a warning from an earlier pass cannot satisfy the check
        // below.
        Engine::LogCapture log;
        // The other fields are filled with values that differ from the defaults, to show that
        // nothing of the sent look is carried over to the fallback model.
        const Data::RemoteCarData checked = look.Check(Raw{model, 14, 1000, 7, 9, 9});
        EXPECT_EQ(checked.ModelId(), content.staticData.AllCarModels().front()->CarModel);
        EXPECT_EQ(checked.ColorId(), CarColorId::Non);
        EXPECT_EQ(checked.BodyId(), 0);
        EXPECT_TRUE(log.Contains("unknown model"));
    }
}

TEST(PeerCarName, NamesAreCutCleanedAndNeverEmpty)
{
    struct Case {
        std::string sent;
        std::string shown;
    };
    // The accented letter and the emoji take several bytes each but must pass whole. Neither 0xFF
    // nor 0xFE can occur in valid UTF-8, so that name is left empty and takes the fallback.
    const Case cases[] = {
        {"Mika", "Mika"},
        {"Ünal 🚗", "Ünal 🚗"},
        {std::string(40, 'a'), std::string(24, 'a')},
        {"Bad\x01\nName\x7F", "BadName"},
        {"\xff\xfe", "Racer"},
        {"   ", "Racer"},
        {"", "Racer"},
        {"\u202Eevil", "evil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeerCarLook::CheckName(c.sent), c.shown) << c.sent;
}

class CarStateInputTest : public CarWorldTest { };

TEST_F(CarStateInputTest, AStateWithAValueThatIsNotANumberIsDropped)
{
    MakeRoad();
    CarController& car = MakeCar("Copy", false);
    car.SetupAsOpponent(SetupAt({0, 0.05f, 0}), nullptr, nullptr, nullptr);
    const Engine::Vector3 before = car.Position();
    // Spoils one float at a time in an otherwise default state, so a field that the check forgets
    // is named by the failure message.
    for (int field = 0; field < CarSimState::FloatCount; ++field) {
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
            auto floats = CarSimState{}.ToFloats();
            floats[static_cast<std::size_t>(field)] = bad;
            Engine::LogCapture log;
            car.ApplySimState(CarSimState::FromFloats(floats));
            car.SetDisplayState(bad, bad, 0, 0, 0);
            EXPECT_TRUE(log.Contains("dropped")) << field;
        }
    }
    // All four components are finite, yet the state must be refused: a quaternion of length zero
    // cannot be normalised into a rotation.
    CarSimState zeroRotation;
    zeroRotation.Rotation = {0, 0, 0, 0};
    EXPECT_FALSE(zeroRotation.IsFinite());
    // Run after all the bad input: a NaN that had reached the body would spread to its speed and
    // position in this step. The half metre leaves room for the car to settle.
    Steps(1);
    EXPECT_TRUE(std::isfinite(car.CurrentSpeed()));
    EXPECT_TRUE(std::isfinite(car.Position().x));
    EXPECT_NEAR((car.Position() - before).Magnitude(), 0.0f, 0.5f);
}

TEST_F(CarStateInputTest, ReplayedAndSwitchedOffBodiesDoNotFall)
{
    MakeRoad();
    CarController& car = MakeCar("Replayed", false);
    car.SetupAsOpponent(SetupAt({0, 0.05f, 0}), nullptr, nullptr, nullptr);
    car.StartRace();
    Steps(10);
    auto& body = *car.GetComponent<Engine::Rigidbody>();
    ASSERT_FALSE(body.IsKinematic());
    car.Deactivate(); // eliminated cars stay dynamic and tumble
    EXPECT_FALSE(body.IsKinematic());
    CarSimState pose = car.CaptureSimState();
    // Lifted well clear of the road, so that over the 30 steps below gravity would plainly move a
    // body that was still dynamic.
    pose.Position.y = 20.0f;
    car.ApplySimState(pose);
    EXPECT_TRUE(body.IsKinematic());
    Steps(30);
    EXPECT_NEAR(car.Position().y, 20.0f, 1e-3f);

    // The second way to stop a body: switching off the whole object instead of applying a state.
    // This car starts 10 m to the side of the first.
    CarController& hidden = MakeCar("Hidden", false);
    hidden.SetupAsOpponent(SetupAt({10, 0.05f, 0}), nullptr, nullptr, nullptr);
    hidden.StartRace();
    Steps(2);
    hidden.GetObject()->SetActive(false);
    EXPECT_TRUE(hidden.GetComponent<Engine::Rigidbody>()->IsKinematic());
}

TEST_F(CarStateInputTest, EveryRivalDrawsItsOwnFeverScaleFromTheGamesGenerator)
{
    MakeRoad();
    // One generator with a fixed seed is shared by all four cars, so the run is repeatable and
    // each car's draw moves the sequence on for the next.
    Engine::Random random(1234);
    std::vector<float> scales;
    for (int i = 0; i < 4; ++i) {
        CarController& car = MakeCar("Rival", false);
        // Places the cars at x = -15, -5, 5 and 15, so they do not overlap.
        CarSetup setup = SetupAt({-15.0f + 10.0f * static_cast<float>(i), 0.05f, 0});
        setup.Random = &random;
        car.SetupAsOpponent(setup, nullptr, nullptr, nullptr);
        const float scale = car.GetComponent<FeverModeController>()->FeverScale();
        EXPECT_GE(scale, 0.2625f);
        EXPECT_LE(scale, 0.4095f);
        scales.push_back(scale);
    }
    // std::unique only finds equal neighbours, hence the sort. If it returns the end, no two
    // scales were the same.
    std::sort(scales.begin(), scales.end());
    EXPECT_EQ(std::unique(scales.begin(), scales.end()), scales.end());
}

} // namespace
} // namespace CodeBase::Cars::Core
