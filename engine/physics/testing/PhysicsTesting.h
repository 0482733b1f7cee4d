#pragma once

// Helpers for tests that need a physics world: a fixture with a World and its
// PhysicsWorld, mesh builders for roads and ramps, a 50 kg car body like the
// game's, and a component that writes down every contact and trigger report.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBaseline.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

// Every public physics header is in by now: none may pull in Bullet.
#ifdef BT_VECTOR3_H
#error "a public physics header includes Bullet; keep it in .cpp files and detail/"
#endif

namespace Engine::Testing {

// Writes down each report its object receives. `mirror`, when given, also
// gets each line ("enter:Road", stays left out) and outlives the component.
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>* mirror = nullptr)
        : _mirror(mirror)
    {
    }

    struct Entry {
        std::string kind; // "enter", "stay", "exit", "trigger-enter", "trigger-exit"
        std::string other; // name of the other object (the trigger report: the other collider's object)
        Collision collision; // contact reports only
    };

    void OnCollisionEnter(const Collision& collision) override { Add("enter", collision); }
    void OnCollisionStay(const Collision& collision) override { Add("stay", collision); }
    void OnCollisionExit(const Collision& collision) override { Add("exit", collision); }
    void OnTriggerEnter(Collider& other) override
    {
        entries.push_back({"trigger-enter", other.GetObject()->Name(), {}});
    }
    void OnTriggerExit(Collider& other) override { entries.push_back({"trigger-exit", other.GetObject()->Name(), {}}); }

    int Count(const std::string& kind) const
    {
        int n = 0;
        for (const Entry& entry : entries)
            n += entry.kind == kind ? 1 : 0;
        return n;
    }
    const Entry* First(const std::string& kind) const
    {
        for (const Entry& entry : entries) {
            if (entry.kind == kind)
                return &entry;
        }
        return nullptr;
    }
    // "enter:Road exit:Road ..." without the stays, for compact checks.
    std::string Summary() const
    {
        std::string text;
        for (const Entry& entry : entries) {
            if (entry.kind == "stay")
                continue;
            text += (text.empty() ? "" : " ") + entry.kind + ":" + entry.other;
        }
        return text;
    }

    std::vector<Entry> entries;

private:
    void Add(const char* kind, const Collision& collision)
    {
        Note({kind, collision.object ? collision.object->Name() : std::string("?"), collision});
    }
    void Note(Entry entry)
    {
        if (_mirror && entry.kind != "stay")
            _mirror->push_back(entry.kind + ":" + entry.other);
        entries.push_back(std::move(entry));
    }

    std::vector<std::string>* _mirror;
};

// A flat square of `cells` x `cells` quads (2 triangles each), `size` metres
// wide, centred on the origin at height `height`, facing up.
inline MeshPtr FlatGrid(float size, int cells, float height = 0.0f)
{
    auto mesh = std::make_shared<Mesh>("Grid");
    std::vector<Vector3> vertices;
    const float step = size / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x)
            vertices.emplace_back(
                -size / 2 + step * static_cast<float>(x), height, -size / 2 + step * static_cast<float>(z));
    }
    mesh->SetIndexFormat(Mesh::FormatFor(vertices.size()));
    std::vector<std::uint32_t> indices;
    const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // (q - p) x (r - p) points up for p, q, r = (x,z), (x,z+1), (x+1,z).
            indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            indices.insert(indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

// The fixture: a world with physics, and a few ready-made bodies.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float Dt = 0.02f; // the race's fixed step

    PhysicsTest()
    {
        physics.GetLayers().Set(8, "Road");
        physics.GetLayers().Set(9, "OpponentCar");
    }

    // One or more physics steps with their reports, as the frame loop runs them.
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            physics.OnPhysicsStep(Dt);
            physics.OnAfterPhysicsStep();
        }
    }

    int Layer(const char* name) const { return physics.GetLayers().NameToLayer(name); }

    // A static mesh road (tag "road", layer "Road"), 40 m square at height 0.
    Object* MakeRoad(const char* name = "Road")
    {
        Object* road = world.CreateObject(name);
        road->SetTag("road");
        road->SetLayer(Layer("Road"));
        road->AddComponent<MeshCollider>(FlatGrid(40.0f, 8));
        return road;
    }

    // A 50 kg car: a 2 x 0.6 x 4 m body box on the car object, whose bottom is
    // 0.3 m above the car's origin, and four 0.35 m wheel spheres on child
    // objects whose bottoms are at the origin. Sleeping is off, as for cars.
    Object* MakeCar(const Vector3& position, const char* name = "Car")
    {
        Object* car = world.CreateObject(name);
        car->SetTag("car");
        car->GetTransform().SetPosition(position);
        car->AddComponent<BoxCollider>(Vector3(2.0f, 0.6f, 4.0f), Vector3(0.0f, 0.6f, 0.0f));
        const Vector3 wheels[]
            = {{-0.9f, 0.35f, 1.4f}, {0.9f, 0.35f, 1.4f}, {-0.9f, 0.35f, -1.4f}, {0.9f, 0.35f, -1.4f}};
        int index = 0;
        for (const Vector3& at : wheels) {
            Object* wheel = world.CreateObject(std::string(name) + ".Wheel" + std::to_string(index++), car);
            wheel->GetTransform().SetLocalPosition(at);
            wheel->AddComponent<SphereCollider>(0.35f);
        }
        Rigidbody& body = car->AddComponent<Rigidbody>();
        body.SetMass(50.0f);
        body.SetSleepingAllowed(false);
        return car;
    }

    // A dynamic box of `mass` kg and the given size.
    Object* MakeBox(const char* name, const Vector3& position, const Vector3& size, float mass)
    {
        Object* box = world.CreateObject(name);
        box->GetTransform().SetPosition(position);
        box->AddComponent<BoxCollider>(size);
        box->AddComponent<Rigidbody>().SetMass(mass);
        return box;
    }

    World world;
    PhysicsWorld& physics = PhysicsWorld::Get(world);
};

} // namespace Engine::Testing
