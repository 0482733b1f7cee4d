#pragma once

#include <memory>
#include <string>

#include "cars/CarModelParts.h"
#include "core/WheelRimId.h"
#include "engine/scene/Template.h"

namespace CodeBase::Cars::Core {

// One wheel of a four-wheeled model: the Wheel with its spinning tyre, the
// rims' container, the rims and their brake. The model template builds the
// two left wheels from it; CarWheels builds the right ones from the same
// template (each Wheel knows it as its source).
class CarWheelTemplate final : public Engine::Template, public std::enable_shared_from_this<CarWheelTemplate> {
public:
    CarWheelTemplate(std::shared_ptr<const CarModelParts> parts, bool front);

    const std::string& Path() const override { return _path; }
    std::vector<Engine::Object*> Build(Engine::World& world, Engine::Object* parent) const override;

private:
    std::shared_ptr<const CarModelParts> _parts;
    bool _front;
    std::string _path;
};

// A set of rims for one model's wheels (the garage mounts them on display
// models): the Rims component, its mesh and impostor, and the brake part.
class CarRimsTemplate final : public Engine::Template {
public:
    // Rims with that id, drawn with `mesh`.
    CarRimsTemplate(std::shared_ptr<const CarModelParts> parts, Data::WheelRimId id, Engine::MeshPtr mesh);

    const std::string& Path() const override { return _path; }
    std::vector<Engine::Object*> Build(Engine::World& world, Engine::Object* parent) const override;

    // The same objects, for a template that builds rims as part of a larger tree.
    static Engine::Object* BuildRims(Engine::World& world, Engine::Object* parent, const CarModelParts& parts,
        Data::WheelRimId id, const Engine::MeshPtr& mesh);

private:
    std::shared_ptr<const CarModelParts> _parts;
    Data::WheelRimId _id;
    Engine::MeshPtr _mesh;
    std::string _path;
};

} // namespace CodeBase::Cars::Core
