/*
 * Sizes a bridge's collision boxes to its length and width, and builds the bridge's block mesh
 * once on waking. The bridge rebuilds the mesh, passes its dimensions to the collider found among
 * its children, and then destroys the spline and generator. The collider finds its boxes through
 * handles to their objects, so a missing or destroyed box is skipped.
 */
#include "track/CustomBridge.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBlockGenerator.h"

namespace CodeBase::Logic::Track {

using Engine::Vector3;

void CustomBridgeCollider::SetBoxes(Engine::BoxCollider* main, Engine::BoxCollider* begin, Engine::BoxCollider* end)
{
    // Keeps the box's object, not the box; the component is looked up again on each use.
    _main = main ? main->GetObject()->GetHandle() : Engine::Handle<Engine::Object>();
    _begin = begin ? begin->GetObject()->GetHandle() : Engine::Handle<Engine::Object>();
    _end = end ? end->GetObject()->GetHandle() : Engine::Handle<Engine::Object>();
}

Engine::BoxCollider* CustomBridgeCollider::Box(const Engine::Handle<Engine::Object>& object) const
{
    Engine::Object* live = object.Get();
    return live ? live->GetComponent<Engine::BoxCollider>() : nullptr;
}

void CustomBridgeCollider::UpdateCollider(float length, float width)
{
    UpdateSize(length, width * Scale);
    UpdatePosition(length);
}

void CustomBridgeCollider::UpdateSize(float length, float colliderWidth)
{
    if (Engine::BoxCollider* main = Box(_main))
        main->SetSize(Vector3(colliderWidth, ColliderHeight, length));
    Engine::BoxCollider* begin = Box(_begin);
    if (begin) {
        const Vector3 size = begin->Size();
        // Only the width changes; the begin box keeps its authored height and depth.
        begin->SetSize(Vector3(colliderWidth, size.y, size.z));
    }
    // Runs after the begin box has its new width, because the end box copies that size. Without a
    // begin box the end box keeps its own.
    if (Engine::BoxCollider* end = Box(_end); end && begin)
        end->SetSize(begin->Size());
}

void CustomBridgeCollider::UpdatePosition(float length)
{
    if (Engine::BoxCollider* main = Box(_main)) {
        const Vector3 center = main->Center();
        // Half the length puts the deck from z = 0 to the bridge's end: a length of 10 gives a
        // centre at 5.
        main->SetCenter(Vector3(center.x, center.y, length * 0.5f));
    }
    if (Engine::Object* end = _end.Get())
        end->GetTransform().SetLocalPosition(Vector3(0.0f, ColliderHeight, length));
}

void CustomBridge::Awake()
{
    Engine::Object& self = *GetObject();
    auto* generator = self.GetComponent<Engine::SplineBlockGenerator>();
    // Has to run before the spline and generator are destroyed below.
    if (generator)
        generator->Rebuild();
    if (auto* collider = self.GetComponentInChildren<CustomBridgeCollider>(true)) {
        // The width is scaled here because UpdateSize expects collider metres: a bridge width of 1
        // gives boxes 10 wide.
        collider->UpdateSize(_length, _width * CustomBridgeCollider::Scale);
        collider->UpdatePosition(_length);
    }
    if (auto* spline = self.GetComponent<Engine::Spline>())
        GetWorld().Destroy(spline);
    if (generator)
        GetWorld().Destroy(generator);
}

} // namespace CodeBase::Logic::Track
