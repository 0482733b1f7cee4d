#pragma once

#include <memory>
#include <string>

#include "cars/CarModelParts.h"
#include "cars/CarWheelTemplate.h"
#include "engine/scene/Template.h"

namespace CodeBase::Cars::Core {

// The template of one car model ("Cars/Models/<Model>"), built from its
// parametric body. The tree:
//
//   <Model>
//     Body            CarPaint, CarBody
//       Shell         the painted body
//       BodyKits      Kit0 (stock, shown), Kit1.. (hidden), each a CarBodyKit
//       Spoilers      one CarSpoiler per mountable spoiler (hidden)
//     Details         glass, lights, trim (unpainted)
//     Wheels          CarWheels: FrontAxle/WheelFront, RearAxle/WheelRear (the
//                     left wheels), WheelColliders
//                     BikeWheels: FrontWheel, RearWheel, WheelColliders
//     Handlebar       motorbikes: BikeSteering with its bar
//     Rider           motorbikes: BikeRider
class CarModelTemplate final : public Engine::Template {
public:
    static constexpr std::string_view PathPrefix = "Cars/Models/";

    explicit CarModelTemplate(std::shared_ptr<const CarModelParts> parts);

    const std::string& Path() const override { return _path; }
    std::vector<Engine::Object*> Build(Engine::World& world, Engine::Object* parent) const override;

    const CarModelParts& Parts() const { return *_parts; }
    const std::shared_ptr<const CarModelParts>& SharedParts() const { return _parts; }

private:
    std::shared_ptr<const CarModelParts> _parts;
    std::shared_ptr<CarWheelTemplate> _frontWheel;
    std::shared_ptr<CarWheelTemplate> _rearWheel;
    std::string _path;
};

} // namespace CodeBase::Cars::Core
