#pragma once

#include <memory>

#include "cars/MaterialPropertyColor.h"
#include "core/WheelRimId.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// The rims mounted in a wheel: their own mesh renderer (coloured through a
// per-renderer "_Color" override), a simpler impostor mesh for races and the
// brake part.
class Rims : public Engine::Component {
public:
    static constexpr float RightSideBrakesAngle = 90.0f; // degrees about x

    Data::WheelRimId Id = Data::WheelRimId::Default;

    void SetImpostorMesh(Engine::MeshPtr mesh) { _impostorMesh = std::move(mesh); }
    void SetBrakes(Engine::Object* brakes) { _brakes = Engine::MakeHandle(brakes); }
    Engine::Object* Brakes() const { return _brakes.Get(); }

    void SetColor(const Engine::Color& color);
    // The rims' mesh becomes the impostor (when there is one).
    void SwapToImpostor();
    // On a right wheel the brake part turns 90 degrees about x.
    void SetupRightSide();

private:
    Engine::MeshPtr _impostorMesh;
    Engine::Handle<Engine::Object> _brakes;
    std::unique_ptr<MaterialPropertyColor> _materialColor;
};

} // namespace CodeBase::Cars::Core
