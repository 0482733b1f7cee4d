#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Logic::Track {

// The bridge's collision: a thin main deck box and two end boxes.
class CustomBridgeCollider : public Engine::Component {
public:
    static constexpr float Scale = 10.0f; // authored width units to collider metres
    static constexpr float ColliderHeight = 0.5f;

    void SetBoxes(Engine::BoxCollider* main, Engine::BoxCollider* begin, Engine::BoxCollider* end);

    void UpdateCollider(float length, float width);
    // The main box becomes (colliderWidth, 0.5, length); the begin box takes
    // the width and the end box the begin box's whole size.
    void UpdateSize(float length, float colliderWidth);
    // The main box centred at z = length / 2; the end box's object at (0, 0.5, length).
    void UpdatePosition(float length);

private:
    Engine::BoxCollider* Box(const Engine::Handle<Engine::Object>& object) const;

    Engine::Handle<Engine::Object> _main;
    Engine::Handle<Engine::Object> _begin;
    Engine::Handle<Engine::Object> _end;
};

// A bridge along its own spline: when created it builds its block mesh once,
// sizes its collider, and drops the spline and the generator (the mesh stays).
class CustomBridge : public Engine::Component {
public:
    explicit CustomBridge(float length = 10.0f, float width = 1.0f)
        : _length(length)
        , _width(width)
    {
    }

    void Awake() override;
    float Length() const { return _length; }
    float Width() const { return _width; }

private:
    float _length;
    float _width;
};

} // namespace CodeBase::Logic::Track
