/*
 * Ties a component to its object and world, and to the handles that watch it. The constructor
 * makes a shared token pointing back at the component and the destructor nulls it, so a holder of
 * the token can see the end without touching freed memory. The world is reached through the
 * object, which is not yet set during construction.
 */
#include "engine/scene/Component.h"

#include <stdexcept>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace Engine {

Component::Component()
    : _token(std::make_shared<detail::LifeToken>())
{
    _token->target = this;
}

Component::~Component()
{
    _token->target = nullptr;
}

Transform& Component::GetTransform() const
{
    if (!_object)
        throw std::logic_error("Component::GetTransform: the component is not attached yet (use Awake)");
    return _object->GetTransform();
}

World& Component::GetWorld() const
{
    if (!_object)
        throw std::logic_error("Component::GetWorld: the component is not attached yet (use Awake)");
    return _object->GetWorld();
}

Time& Component::GetTime() const
{
    return GetWorld().GetTime();
}

void Component::SetEnabled(bool enabled)
{
    // Setting the same value again must not make the world sync the component a second time.
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before attachment there is no world to tell, so the flag is just recorded.
    if (_object)
        _object->GetWorld().SyncComponent(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && _object && _object->ActiveInHierarchy() && !_destroyRequested;
}

bool Component::CompareTag(std::string_view tag) const
{
    return _object && _object->CompareTag(tag);
}

// The base versions only mark the callback as unused; the world then drops
// the component from that per-frame list.
void Component::FixedUpdate()
{
    _skipsKind[FixedKind] = true;
}
void Component::Update()
{
    _skipsKind[UpdateKind] = true;
}
void Component::LateUpdate()
{
    _skipsKind[LateKind] = true;
}

} // namespace Engine

namespace Engine::detail {
const std::shared_ptr<LifeToken>& TokenOf(const Component& component)
{
    return component._token;
}
} // namespace Engine::detail
