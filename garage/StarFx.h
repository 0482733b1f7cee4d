#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace CodeBase::Garage {

// One star of the purchase burst: a flat golden star that pops up, turns to
// face about and shrinks away, then removes its object.
class StarFx final : public Engine::Component {
public:
    static constexpr float DefaultDuration = 1.2f; // seconds of game time

    // Places the star (local, metres) and sets how long it lives.
    void Construct(const Engine::Vector3& localPosition, float duration);

    void Start() override;
    void Update() override;

    float Duration() const { return _duration; }

private:
    void Build();

    float _duration = DefaultDuration;
    float _age = 0.0f;
};

} // namespace CodeBase::Garage
