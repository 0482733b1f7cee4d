/*
 * Checks car models from catalogue and body record through to the built object tree. The first
 * test builds a race and a display model for each catalogue entry and compares what each keeps;
 * the second follows a kit's wheel offset into wheel and collider positions. The others cover a
 * model without a body and body text with bad values. Tests of the fixture share one loaded
 * content set, so templates built by one can be reused by the next.
 */
#include "cars/CarModelLibrary.h"

#include <gtest/gtest.h>

#include <set>

#include "cars/BikeWheels.h"
#include "cars/CarBody.h"
#include "cars/CarPaint.h"
#include "cars/CarTesting.h"
#include "cars/CarWheels.h"
#include "cars/IBikeRider.h"
#include "cars/WheelColliders.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace CodeBase::Cars::Core {
namespace {

using Engine::Vector3;
using Testing::CarContent;
using Testing::CarWorldTest;

// The expected answer comes from the id and not from the body record, so a record with the wrong
// IsBike value fails the test.
bool IsBikeModel(Data::CarModelId id)
{
    return id == Data::CarModelId::MotoCustom || id == Data::CarModelId::MotoSport || id == Data::CarModelId::MotoCyber;
}

// Every triangle of the mesh faces away from the mesh's centre, within the
// tolerance of flat parts that lie across it.
int InwardTriangles(const Engine::Mesh& mesh)
{
    const auto& t = mesh.GetAllTriangles();
    int inward = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 p = mesh.vertices[t[i]], q = mesh.vertices[t[i + 1]], r = mesh.vertices[t[i + 2]];
        const Vector3 faceNormal = Vector3::Cross(q - p, r - p);
        // Compares the winding with the stored normal of the triangle's first corner. Corners
        // (0,0,0), (1,0,0), (0,1,0) give a face normal of (0,0,1); with a stored normal of
        // (0,0,-1) the dot product is -1 and the triangle counts. A triangle without area gives 0
        // and does not.
        if (Vector3::Dot(faceNormal, mesh.normals[t[i]]) < 0.0f)
            ++inward;
    }
    return inward;
}

class CarModelsTest : public CarWorldTest {
protected:
    static CarContent& Content()
    {
        // Made on first use and kept until the program ends, so the catalogue is loaded once.
        // Tests must not leave changes in it.
        static CarContent content;
        return content;
    }
};

TEST_F(CarModelsTest, EveryModelBuildsARaceModelAndADisplayModel)
{
    CarContent& content = Content();
    const auto models = content.staticData.AllCarModels();
    // Fixes the catalogue size. Adding or removing a model means changing this number and looking
    // again at the shape count at the end.
    ASSERT_EQ(models.size(), 43u);
    Engine::Object* podium = world.CreateObject("Podium");
    std::set<std::size_t> shapes;
    for (const StaticData::CarModelData* model : models) {
        SCOPED_TRACE(std::string(ToString(model->CarModel)));
        const bool bike = IsBikeModel(model->CarModel);
        ASSERT_NE(content.library->TemplateAt(model->Prefab), nullptr);
        ASSERT_EQ(content.library->Body(model->CarModel)->IsBike, bike);

        // Race model: the record's kit and spoiler only, wheels built for the car.
        CarController& car = MakeCar(model->Name.c_str(), false);
        Data::CarData record(model->CarModel);
        // Picks the last kit, the one furthest from stock: three kits give id 2. The cast comes
        // before the subtraction so that an empty list gives -1 and not a huge unsigned number.
        record.BodyId = static_cast<int>(model->BodyKits.size()) - 1;
        // Must run before the build, so that an unset colour or spoiler in the record becomes the
        // model's default.
        CarModelBuilder::FillDefaults(record, *model);
        Engine::Object* race = content.builder->BuildRaceModel(car, *model, record);
        ASSERT_NE(race, nullptr);
        EXPECT_EQ(&race->GetTransform().Parent()->GetObject(), car.GetObject());
        auto* wheels = race->GetComponentInChildren<VehicleWheels>(true);
        ASSERT_NE(wheels, nullptr);
        // A car's template holds two wheels, so four positions show that the right-hand ones were
        // added.
        EXPECT_EQ(wheels->GetWheelsLocalPositions().size(), bike ? 2u : 4u);
        const auto* colliders = race->GetComponentInChildren<WheelColliders>(true);
        ASSERT_NE(colliders, nullptr);
        EXPECT_EQ(colliders->GetObject()->GetComponentsInChildren<Engine::SphereCollider>(true).size(), bike ? 2u : 4u);
        auto* body = race->GetComponentInChildren<CarBody>(true);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->BodiesCount(), 0); // unused parts removed
        EXPECT_NE(race->GetComponentInChildren<CarPaint>(true)->PaintMaterial(), nullptr);
        EXPECT_EQ(race->GetComponentInChildren<BikeSteering>(true) != nullptr, bike);
        EXPECT_EQ(race->GetComponentInChildren<IBikeRider>(true) != nullptr, bike);

        // Display model: everything stays available, the rider is hidden.
        Engine::Object* shown = content.builder->BuildDisplayModel(podium, *model, record);
        ASSERT_NE(shown, nullptr);
        auto* shownWheels = shown->GetComponentInChildren<VehicleWheels>(true);
        EXPECT_EQ(shownWheels->GetWheelsLocalPositions().size(), bike ? 2u : 4u);
        // A display model has no car to drive its wheels, so the component is off although the
        // wheel positions can still be read.
        EXPECT_FALSE(shownWheels->Enabled());
        auto* shownBody = shown->GetComponentInChildren<CarBody>(true);
        // The same floor of one as in the library: a model with no kits listed still has its stock
        // body.
        EXPECT_EQ(shownBody->BodiesCount(), std::max<int>(1, static_cast<int>(model->BodyKits.size())));
        EXPECT_EQ(shown->GetComponentsInChildren<Engine::SphereCollider>(true).size(), 0u);
        if (auto* rider = shown->GetComponentInChildren<IBikeRider>(true)) {
            // IBikeRider is cast across to Component to reach the object that carries it.
            EXPECT_FALSE(dynamic_cast<Engine::Component*>(rider)->GetObject()->ActiveSelf());
        }

        // Each model is its own shape.
        const auto* shell = race->GetTransform().Find("Body/Shell")->GetObject().GetComponent<Engine::MeshFilter>();
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(InwardTriangles(*shell->SharedMesh()), 0);
        const Vector3 size = shell->SharedMesh()->bounds.Size();
        // A shape is reduced to its bounding size and vertex count. std::to_string keeps six
        // decimals, so sizes that differ by less can count as equal.
        shapes.insert(std::hash<std::string>()(std::to_string(size.x) + "," + std::to_string(size.y) + ","
            + std::to_string(size.z) + "," + std::to_string(shell->SharedMesh()->vertices.size())));
        // The race model hangs under the car and goes with it, while the display model hangs under
        // the podium and needs its own call. Flushing here keeps objects from piling up over the
        // loop.
        world.Destroy(car.GetObject());
        world.Destroy(shown);
        world.FlushDestroyed();
    }
    // Leaves room for three of the 43 models to share a fingerprint with another.
    EXPECT_GE(shapes.size(), 40u);
}

TEST_F(CarModelsTest, RightWheelsMirrorTheLeftOnesWithTheKitOffset)
{
    CarContent& content = Content();
    const StaticData::CarModelData* model = content.staticData.ForCarModel(Data::CarModelId::StallionOld);
    ASSERT_NE(model, nullptr);
    // Kit 2 is used below, so the model needs at least three kits.
    ASSERT_GE(model->BodyKits.size(), 3u);
    CarController& car = MakeCar();
    Data::CarData record(model->CarModel);
    record.BodyId = 2;
    Engine::Object* race = content.builder->BuildRaceModel(car, *model, record);
    auto* wheels = race->GetComponentInChildren<CarWheels>(true);
    const auto positions = wheels->GetWheelsLocalPositions();
    ASSERT_EQ(positions.size(), 4u);
    // Kit 2 moves each wheel out by twice the body's step. With a track of 1.6 and a step of 0.02,
    // the offset is 0.04 and the wheels stand at x -0.84 and 0.84.
    const float offset = content.library->Body(model->CarModel)->KitWheelOffset * 2;
    const float track = content.library->Body(model->CarModel)->Track;
    EXPECT_NEAR(positions[0].x, -track / 2 - offset, 1e-5f); // front left, kit 2
    EXPECT_NEAR(positions[1].x, track / 2 + offset, 1e-5f); // its mirror
    EXPECT_NEAR(positions[2].x, -track / 2 - offset, 1e-5f);
    EXPECT_NEAR(positions[3].x, track / 2 + offset, 1e-5f);
    // Mirroring changes only x, so the two z values must match exactly. The front axle has the
    // larger z.
    EXPECT_EQ(positions[0].z, positions[1].z);
    EXPECT_GT(positions[0].z, positions[2].z);
    // Colliders sit 0.12 further out, as big as the wheel is high.
    auto spheres = race->GetComponentInChildren<WheelColliders>(true)
                       ->GetObject()
                       ->GetComponentsInChildren<Engine::SphereCollider>(true);
    ASSERT_EQ(spheres.size(), 4u);
    // Outward means plus on the right and minus on the left: wheels at 0.84 and -0.84 have
    // colliders at 0.96 and -0.96.
    EXPECT_NEAR(spheres[1]->GetObject()->GetTransform().LocalPosition().x, positions[1].x + 0.12f, 1e-5f);
    EXPECT_NEAR(spheres[0]->GetObject()->GetTransform().LocalPosition().x, positions[0].x - 0.12f, 1e-5f);
    // The radius equals the height of the wheel's centre, so the sphere reaches down to height 0.
    EXPECT_FLOAT_EQ(spheres[0]->Radius(), positions[0].y);
}

TEST_F(CarModelsTest, UnknownModelsAndMissingBodiesStillBuild)
{
    // Has to exist before the library, because the missing body is logged in the constructor.
    Engine::LogCapture log;
    StaticData::CarModelData lonely;
    lonely.CarModel = Data::CarModelId::Regent;
    lonely.Prefab = "Cars/Models/Regent";
    lonely.BodyKits = {StaticData::CarPartData(0), StaticData::CarPartData(1)};
    CarModelLibrary library(std::vector<CarBodyParameters>{}, {&lonely});
    EXPECT_TRUE(log.Contains("no body for Regent"));
    ASSERT_NE(library.TemplateAt("Cars/Models/Regent"), nullptr);
    EXPECT_EQ(library.TemplateAt("Cars/Models/Nothing"), nullptr);
    // Built when first asked for, then the same model however it is asked for.
    EXPECT_EQ(library.ModelTemplate(Data::CarModelId::Regent), library.TemplateAt("Cars/Models/Regent"));
    // Compares addresses: the body must be the one inside the cached template, not a copy.
    EXPECT_EQ(library.Body(Data::CarModelId::Regent), &library.ModelTemplate(Data::CarModelId::Regent)->Parts().Body);

    const auto bodies = ReadCarBodies(R"({"Models": [{"Model": "Van", "Length": -3, "Width": "wide"},
        {"Model": "NoSuchCar"}, 7]})",
        "test");
    // Only the Van survives; the unknown name and the bare number are dropped without losing the
    // rest. Its negative length is raised to at least 1.2, and its width, being text, keeps the
    // default.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_GE(bodies[0].Length, 1.2f);
    EXPECT_FLOAT_EQ(bodies[0].Width, CarBodyParameters{}.Width);
    EXPECT_TRUE(log.Contains("Width: expected a number"));
    EXPECT_TRUE(ReadCarBodies("not json", "test").empty());
}

// Numbers past the float or int range used to be converted unchecked.
TEST(CarBodyReadingTest, ValuesPastTheirRangeKeepTheDefaultAndAreLogged)
{
    Engine::LogCapture log;
    // 1e39 is past the largest float, about 3.4e38, and 1e12 is past the largest 32-bit int,
    // 2147483647. The text "#0x12ab" has six characters after the hash, so its length looks right
    // and only the x gives it away.
    const auto bodies = ReadCarBodies(R"({"Models": [{"Model": "Van", "Length": 1e39, "Width": -1e300,
        "RimSpokes": 1e12, "BodyColor": "#0x12ab", "TrimColor": "#11223344"}]})",
        "test");
    ASSERT_EQ(bodies.size(), 1u);
    // Sanitized, so that the comparison also holds for a default that sanitizing would adjust.
    const CarBodyParameters defaults = CarBodyParameters{}.Sanitized();
    EXPECT_FLOAT_EQ(bodies[0].Length, defaults.Length);
    EXPECT_FLOAT_EQ(bodies[0].Width, defaults.Width);
    EXPECT_EQ(bodies[0].RimSpokes, defaults.RimSpokes);
    EXPECT_EQ(bodies[0].BodyColor, defaults.BodyColor);
    // Eight digits are read as red, green, blue and alpha, so 0x44 is the alpha. 0x11 is 17,
    // giving 17 / 255, about 0.067.
    EXPECT_EQ(bodies[0].TrimColor, Engine::Color(0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x44 / 255.0f));
    // Each message names the source passed to the reader, the entry's index and the field, so a
    // bad value can be found in a long list.
    EXPECT_TRUE(log.Contains("test.Models[0].Length: 1e+39 is out of range"));
    EXPECT_TRUE(log.Contains("test.Models[0].Width: -1e+300 is out of range"));
    EXPECT_TRUE(log.Contains("test.Models[0].RimSpokes: 1000000000000.0 is out of range"));
    EXPECT_TRUE(log.Contains("test.Models[0].BodyColor: '#0x12ab' is not a colour"));
}

} // namespace
} // namespace CodeBase::Cars::Core
