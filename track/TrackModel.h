#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// A visible model of track scenery made from a named shape, for templates
// (the coin, the checkpoint gate, cones, props on parts). Build() gives its
// object a MeshFilter and a MeshRenderer with the shape's mesh (metres,
// standing on the object's origin unless the shape says otherwise) and a
// material of the given name and colour. Shapes (Size = [x, y, z] metres):
//
//   "Box"       a box Size across, its bottom on the origin
//   "Cylinder"  upright, Size.x across, Size.y tall, bottom on the origin
//   "Disc"      a coin standing up: Size.x across, Size.z thick, centred on the origin
//   "Cone"      a traffic cone: a square foot Size.x wide and a cone Size.y tall
//   "Arch"      two posts Size.x apart (outer faces), Size.y tall, joined by a
//               beam; Size.z deep
//
// Meshes and materials are shared between models of equal shape and look.
class TrackModel : public Engine::Component {
public:
    std::string Shape = "Box";
    Engine::Vector3 Size{1.0f, 1.0f, 1.0f};
    Engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string Material = "TrackProps"; // material name (static batching groups by it)
    std::string Shader = "Skyport/Lit";

    TrackModel() = default;

    // Whether a shape of that name exists.
    static bool IsShape(const std::string& shape);
    // The shape's mesh; null for an unknown shape or a size at or below 0.
    static Engine::MeshPtr MeshOf(const std::string& shape, const Engine::Vector3& size);

    // Adds (or refits) the MeshFilter and MeshRenderer; false for an unknown
    // shape, which leaves the object without a model.
    bool Build();
};

} // namespace CodeBase::Logic::Track
