#include "engine/scene/Object.h"

#include <stdexcept>

#include "engine/scene/World.h"

namespace Engine {

Object::Object(World& world, std::string name)
    : _world(&world)
    , _name(std::move(name))
    , _token(std::make_shared<detail::LifeToken>())
    , _transform(*this)
{
    _token->target = this;
}

Object::~Object()
{
    _token->target = nullptr;
    // Components go first and in reverse order, so a component never outlives
    // one added before it (which it may have looked up in Awake).
    while (!_components.empty())
        _components.pop_back();
}

void Object::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
        throw std::out_of_range("Object::SetLayer: layer " + std::to_string(layer) + " is outside 0..31");
    _layer = layer;
}

void Object::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    _world->UpdateActiveState(*this);
}

Component& Object::Attach(std::unique_ptr<Component> component)
{
    component->_object = this;
    Component& result = *component;
    _components.push_back(std::move(component));
    if (_destroyRequested) {
        _world->MarkDestroyed(result);
        return result;
    }
    _world->OnComponentAttached(result);
    return result;
}

} // namespace Engine

namespace Engine::detail {
const std::shared_ptr<LifeToken>& TokenOf(const Object& object)
{
    return object._token;
}
} // namespace Engine::detail
