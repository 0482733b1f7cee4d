// The game factory's car models in the real composition: rivals never repeat
// a model, open look values are filled from the model, custom paints take
// their palette entry, and the garage display model gets its rims.
#include "game/GameFactory.h"

#include <gtest/gtest.h>

#include <set>

#include "cars/CarObjectBuilder.h"
#include "cars/CarPaint.h"
#include "cars/CarWheels.h"
#include "cars/ICarColorProvider.h"
#include "cars/Wheel.h"
#include "core/CarModelData.h"
#include "core/IAssetProvider.h"
#include "core/ISoundFactory.h"
#include "engine/audio/EngineSound.h"
#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "core/PlayerProgress.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/testing/GameRig.h"
#include "race/IRaceCarService.h"
#include "track/TrackLayers.h"

namespace {

using CodeBase::Cars::Core::CarController;
using CodeBase::Infrastructure::Factory::IGameFactory;
using namespace CodeBase;

// Each test gets its own fixture and so its own booted game: the constructor runs start-up as far
// as the game loop state, and the helpers then fetch the services which that start-up registered.
// Nothing one test does to the race list or the player's record carries over to the next.
class GameFactoryTest : public ::testing::Test {
protected:
    GameFactoryTest()
    {
        rig.Boot();
        // ASSERT macros return from the enclosing function, which a constructor does not allow, so
        // a failed start-up is recorded here and the test body still runs.
        EXPECT_TRUE(rig.RunUntilState("GameLoopState"));
        auto& physics = Engine::PhysicsWorld::Get(rig.world);
        Logic::Track::TrackLayers::Register(physics.GetLayers());
        // A negative index means the name has no layer yet; the check keeps the opponent layer
        // from being added a second time.
        if (physics.GetLayers().NameToLayer(CarController::OpponentCarLayer) < 0)
            physics.GetLayers().Add(CarController::OpponentCarLayer);
    }

    // Builds a new car on each call, with placeholder wheels and this rig's factory as its model
    // source, so two calls within one test give two separate cars.
    CarController& Car()
    {
        Cars::Core::CarObjectOptions options;
        options.PlaceholderWheels = true;
        CarController& car = Cars::Core::CarObjectBuilder::Build(rig.world, nullptr, options);
        car.SetModelFactory(&Factory());
        return car;
    }
    IGameFactory& Factory() { return rig.Service<IGameFactory>(); }
    const Services::StaticData::IStaticDataService& StaticData()
    {
        return rig.Service<Services::StaticData::IStaticDataService>();
    }
    // Reads the main colour from the paint material of a built model. The result of the component
    // search is used unchecked, so the model passed in must carry a CarPaint.
    static Engine::Color Paint(Engine::Object* model)
    {
        return model->GetComponentInChildren<Cars::Core::CarPaint>(true)->PaintMaterial()->GetMainColor();
    }

    Testing::GameRig rig;
};

TEST_F(GameFactoryTest, ModelsInARaceNeverRepeatUntilEveryModelIsIn)
{
    IGameFactory& factory = Factory();
    factory.ResetModelsInRace();
    const Data::CarModelId player = rig.Service<Race::IRaceCarService>().ModelId();
    CarController& car = Car();
    // The player's model takes the first place after a reset, so it counts as seen before anything
    // is drawn; that is also why the loop starts at 1.
    std::set<Data::CarModelId> seen{player};
    const int count = StaticData().CarModelsCount();
    // With 43 models the loop makes 42 draws, which together with the player's model use up the
    // whole set. Adding or removing a model means changing this number.
    ASSERT_EQ(count, 43);
    for (int i = 1; i < count; ++i) {
        // A look drawn alone is not counted in the race.
        const Data::RemoteCarData look = factory.RandomCarData();
        EXPECT_EQ(seen.count(look.ModelId()), 0u);
        EXPECT_EQ(look.ColorIndex(), 0);
        EXPECT_EQ(look.RimColorIndex(), 0);
        Engine::Object* model = factory.CreateRandomCarModel(car);
        ASSERT_NE(model, nullptr);
        // The newest model is at the back of the list, and insert reports false for a value
        // already in the set, so a repeat fails here.
        EXPECT_TRUE(seen.insert(factory.ModelsInRace().back()).second);
        // Only the scene object goes; the list keeps the model's id, which is why its size still
        // reaches the full count after the loop.
        rig.world.Destroy(model);
    }
    EXPECT_EQ(static_cast<int>(factory.ModelsInRace().size()), count);
    // Every model is in the race now, so one more draw has nothing to choose from and must throw
    // rather than repeat one.
    EXPECT_THROW(factory.RandomModelIdExceptPlayerModel(), std::logic_error);
    factory.ResetModelsInRace();
    EXPECT_EQ(factory.ModelsInRace(), std::vector<Data::CarModelId>{player});
}

TEST_F(GameFactoryTest, ThePlayersCarGetsTheModelsDefaultsInItsRecord)
{
    // Held by reference, so the values the factory writes into the record while building can be
    // read back below.
    Data::CarData& record = rig.Service<Race::IRaceCarService>().Data();
    // Non and Undefined are the open values here: building the player's model is expected to
    // replace them with the model's own defaults.
    record.ColorId = Data::CarColorId::Non;
    record.SpoilerId = Data::SpoilerId::Undefined;
    const auto* model = StaticData().ForCarModel(record.ModelId);
    Factory().ResetModelsInRace();
    Engine::Object* built = Factory().CreatePlayerCurrentCarModel(Car());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(record.ColorId, model->DefaultColorId);
    EXPECT_EQ(record.SpoilerId, model->Spoilers.DefaultSpoiler);
    const auto& colors = rig.Service<Cars::Core::ICarColorProvider>();
    EXPECT_EQ(Paint(built), colors.GetDefaultColor(model->DefaultColorId).ColorValue);
    EXPECT_EQ(Factory().ModelsInRace().back(), record.ModelId);
}

TEST_F(GameFactoryTest, ACustomPaintTakesItsPaletteEntryAndAPeersLookIsBuiltAsSent)
{
    const auto& colors = rig.Service<Cars::Core::ICarColorProvider>();
    // The look below uses palette index 3, which needs at least four entries.
    ASSERT_GT(colors.CustomColors().size(), 3u);
    // The 3 is the index into the custom palette and the final 2 the rims colour, as the
    // expectations below read them back.
    const Data::RemoteCarData look(
        Data::CarModelId::Corsair69, Data::CarColorId::Custom, 3, Data::SpoilerId::None, 0, 2);
    Engine::Object* built = Factory().CreateCarModel(Car(), look);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(Paint(built), colors.GetCustomColor(3).ColorValue);
    // Also compared with entry 0, so a build that ignored the index and took the first colour
    // would be caught.
    EXPECT_NE(Paint(built), colors.GetCustomColor(0).ColorValue);
    auto* wheels = built->GetComponentInChildren<Cars::Core::CarWheels>(true);
    ASSERT_NE(wheels, nullptr);
    EXPECT_EQ(wheels->RimsColor(), colors.GetRimsColor(2));
}

TEST_F(GameFactoryTest, TheShowroomModelMountsItsRimsAndStaysOutOfTheRace)
{
    Factory().ResetModelsInRace();
    // Plain auto makes a copy, so the later comparison is with the list as it was and not with the
    // live one.
    const auto before = Factory().ModelsInRace();
    Engine::Object* podium = rig.world.CreateObject("Podium");
    int checked = 0;
    for (const auto* model : StaticData().AllCarModels()) {
        // These two values name no particular rims to mount, so such models cannot show whether
        // mounting works.
        if (model->DefaultRims == Data::WheelRimId::None || model->DefaultRims == Data::WheelRimId::Default)
            continue;
        SCOPED_TRACE(std::string(ToString(model->CarModel)));
        Engine::Object* shown = Factory().CreateShopCarModel(model->CarModel, podium);
        ASSERT_NE(shown, nullptr);
        auto* wheels = shown->GetComponentInChildren<Cars::Core::CarWheels>(true);
        if (!wheels)
            continue; // motorbikes
        EXPECT_FALSE(wheels->Enabled());
        for (const auto& wheel : wheels->Wheels())
            EXPECT_NE(wheel->MountedRims(), nullptr);
        // One model with wheels is enough, so the loop stops here. The count checked afterwards
        // makes the test fail if every model was skipped and nothing was examined.
        ++checked;
        break;
    }
    EXPECT_EQ(checked, 1);
    // An id that matches no model gives null instead of throwing, and like the models shown above
    // it leaves the race list as it was.
    EXPECT_EQ(Factory().CreateShopCarModel(static_cast<Data::CarModelId>(999), podium), nullptr);
    EXPECT_EQ(Factory().ModelsInRace(), before);
}

TEST_F(GameFactoryTest, EveryEngineTypeHasItsSynthesiserTemplate)
{
    auto& assets = rig.Service<Infrastructure::AssetManagement::IAssetProvider>();
    Engine::Object* parent = rig.world.CreateObject("Engines");
    for (const auto& config : StaticData().SoundData().EngineSoundConfigs) {
        SCOPED_TRACE(config.EngineSound);
        // The sound record's own string serves as the template path, so a misspelt or absent
        // template fails under the trace naming it.
        Engine::Object* instance = assets.Instantiate(config.EngineSound, parent);
        ASSERT_NE(instance, nullptr);
        auto* synth = instance->GetComponent<Engine::EngineSound>();
        ASSERT_NE(synth, nullptr);
        // The synthesiser's settings must carry the name of the engine type, which catches a path
        // that leads to another type's template.
        EXPECT_EQ(synth->Settings().name, ToString(config.Type));
    }
    // The race car's own engine, as the car sound asks for it.
    Engine::Object* engine = rig.Service<Services::Sound::ISoundFactory>().CreateEngineSound(*parent);
    ASSERT_NE(engine, nullptr);
    EXPECT_NE(engine->GetComponent<Engine::EngineSound>(), nullptr);
}

} // namespace
