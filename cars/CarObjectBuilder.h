#pragma once

#include <functional>
#include <string>

#include "cars/CarsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneFwd.h"
#include "track/TrackLayers.h"

namespace CodeBase::Cars::Core {

// What a car's scene object is made of, for builders that assemble cars in
// code rather than from a template (tests, benchmarks, tools).
struct CarObjectOptions {
    std::string Name = "Car";
    bool IsPlayer = true;
    // Layers the ground ray counts as road.
    Engine::LayerMask RoadLayer = Logic::Track::TrackLayers::RoadMask();
    // Physics layer of the car object (opponent set-ups move it to "OpponentCar").
    int Layer = 0;
    // The body's box collider in the car's local space, metres. The model's
    // wheel spheres join it when a model is built under the car.
    Engine::Vector3 BodySize{1.8f, 0.6f, 3.9f};
    Engine::Vector3 BodyCenter{0.0f, 0.6f, 0.0f};
    // Four 0.35 m wheel spheres for a car that gets no model (whose wheel
    // colliders would otherwise carry it): spheres glide over the seams of
    // a road mesh where a bare box would catch.
    bool PlaceholderWheels = false;
    // Adds the companions that live outside the cars (the race record, the
    // trick component) before the car component wakes and looks for them.
    std::function<void(Engine::Object&)> Companions;
};

// Assembles a car object: tag "car", a 50 kg body that never sleeps, a box
// collider, the fever meter, the companions, then the CarController.
class CarObjectBuilder {
public:
    static CarController& Build(Engine::World& world, Engine::Object* parent, const CarObjectOptions& options = {});
};

} // namespace CodeBase::Cars::Core
