/*
 * Changes the look of a wheel's rims, and skips the mesh swap or brake turn when its part is
 * absent.
 */
#include "cars/Rims.h"

#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace CodeBase::Cars::Core {

void Rims::SetColor(const Engine::Color& color)
{
    // Created on the first colouring and reused afterwards, so the renderer is looked up once.
    if (!_materialColor)
        _materialColor = std::make_unique<MaterialPropertyColor>("_Color", GetComponent<Engine::MeshRenderer>());
    _materialColor->Set(color);
}

void Rims::SwapToImpostor()
{
    if (!_impostorMesh)
        return;
    if (auto* filter = GetComponent<Engine::MeshFilter>())
        filter->SetSharedMesh(_impostorMesh);
}

void Rims::SetupRightSide()
{
    if (Engine::Object* brakes = _brakes.Get())
        brakes->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(RightSideBrakesAngle, 0.0f, 0.0f));
}

} // namespace CodeBase::Cars::Core
