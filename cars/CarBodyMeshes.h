#pragma once

#include "cars/CarBodyParameters.h"
#include "core/SpoilerId.h"
#include "core/WheelRimId.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace CodeBase::Cars::Core {

// The meshes of one car model, made from its body parameters. Painted parts
// (shell, kits, spoilers, a bike's tank and fairings) are white in vertex
// colour so the paint shows as authored; the rest carries its own colours.
// All in model space (see CarBodyParameters), except the wheel parts, which
// are centred on their wheel.
class CarBodyMeshes {
public:
    explicit CarBodyMeshes(const CarBodyParameters& body);

    // --- the car body ------------------------------------------------------------------
    Engine::MeshPtr Shell() const; // painted lower body and cabin (bike: tank, tail, fairing)
    Engine::MeshPtr Details() const; // glass, lights, grille, bumpers, arches (bike: engine, frame, seat)
    // Extra parts of body kit `kit` (1 and up; kit 0 is the stock body and has none).
    Engine::MeshPtr Kit(int kit) const;
    // The spoiler with that id, shaped by its id (the model's own for ids from 100).
    Engine::MeshPtr Spoiler(Data::SpoilerId id) const;

    // --- wheels --------------------------------------------------------------------------
    Engine::MeshPtr Tyre() const;
    Engine::MeshPtr Rims(Data::WheelRimId id) const;
    Engine::MeshPtr RimsImpostor() const;
    Engine::MeshPtr Brakes() const;
    // Where the authored left wheels sit (x < 0), and how far out the rims sit.
    Engine::Vector3 FrontLeftWheel() const;
    Engine::Vector3 RearLeftWheel() const;
    float RimsOutset() const;

    // --- motorbikes ------------------------------------------------------------------------
    Engine::MeshPtr Handlebar() const; // centred on the steering axis
    Engine::Vector3 HandlebarPosition() const;
    Engine::MeshPtr Rider() const;

    // --- stations of the body (model space) ---------------------------------------------------
    float NoseZ() const { return _b.Length * 0.5f; }
    float TailZ() const { return -_b.Length * 0.5f; }
    float RearScreenZ() const;
    float WindscreenZ() const;
    float RoofRearZ() const;
    float RoofFrontZ() const;
    // Height of the lower body's top at z.
    float TopAt(float z) const;

private:
    CarBodyParameters _b;
};

} // namespace CodeBase::Cars::Core
