#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Logic::Track {

// Rings of coins (and optionally of traffic cones) around this object, on a
// bonus part, built when the component starts. Layer j (from 1) of a ring lies
// at radius + shift x j, so the innermost ring of the defaults is 23.4 m out;
// the first coin of each ring is on the local +X axis, 0.5 m up.
class BonusTrackCircleOfCoins : public Engine::Component {
public:
    static constexpr float Lift = 0.5f; // metres
    static constexpr const char* ContainerName = "Coins";

    struct Ring {
        float Radius = 19.5f;
        int Count = 20;
        float RadiusShift = 3.9f;
        int Layers = 1;
    };

    Ring Coins;
    bool UseCones = false;
    Ring Cones;

    // The scene's coin and cone templates (a missing one builds nothing of its kind).
    void SetTemplates(std::shared_ptr<const Engine::Template> coin, std::shared_ptr<const Engine::Template> cone);

    Engine::Object* Container() const { return _container.Get(); }

    void Start() override;

private:
    std::shared_ptr<const Engine::Template> _coin;
    std::shared_ptr<const Engine::Template> _cone;
    Engine::Handle<Engine::Object> _container;
};

} // namespace CodeBase::Logic::Track
