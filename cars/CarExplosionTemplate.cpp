/*
 * Builds a root object with three child particle systems, fireball, sparks and smoke, each firing
 * one burst as it starts. A shared helper sets what the bursts have in common, then the build
 * overrides lifetime, speed, size, colour and shape layer by layer. A timer added to the root
 * destroys it, so the caller has nothing to clean up. Building changes no member, so one shared
 * template can serve any number of explosions.
 */
#include "cars/CarExplosionTemplate.h"

#include "cars/CarFxParts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

namespace {

// Returns a reference to the component on the new child, so the caller can go on styling it. World
// simulation space leaves emitted particles where they are if the parent moves.
Engine::ParticleSystem& Burst(Engine::World& world, Engine::Object& root, const char* name, int count)
{
    auto& system = world.CreateObject(name, &root)->AddComponent<Engine::ParticleSystem>();
    system.main.loop = false;
    system.main.duration = 0.2f;
    system.main.playOnAwake = true;
    system.main.simulationSpace = Engine::ParticleSimulationSpace::World;
    system.emission.rateOverTime = 0.0f;
    // With the steady rate at zero, this burst is the only source of particles.
    system.emission.bursts = {Engine::ParticleBurst{0.0f, count, 1, 0.01f}};
    system.shape.shapeType = Engine::ParticleShapeType::Sphere;
    return system;
}

} // namespace

std::shared_ptr<const CarExplosionTemplate> CarExplosionTemplate::Shared()
{
    // Built on the first call and kept until the program ends; later calls share the same
    // instance.
    static const auto shared = std::make_shared<const CarExplosionTemplate>();
    return shared;
}

std::vector<Engine::Object*> CarExplosionTemplate::Build(Engine::World& world, Engine::Object* parent) const
{
    Engine::Object* root = world.CreateObject("Explosion", parent);

    // The fireball: big, bright, gone in half a second.
    auto& fire = Burst(world, *root, "Fireball", 28);
    fire.main.startLifetime = {0.35f, 0.6f};
    fire.main.startSpeed = {2.0f, 6.0f};
    fire.main.startSize = {1.6f, 3.2f};
    fire.main.startColor = {1.0f, 0.7f, 0.25f, 1.0f};
    fire.main.gravityModifier = -0.2f;
    fire.shape.radius = 1.0f;
    fire.sizeOverLifetime.enabled = true;
    fire.sizeOverLifetime.size = Engine::AnimationCurve{{0.0f, 0.6f}, {0.3f, 1.2f}, {1.0f, 0.4f}};
    fire.colorOverLifetime.enabled = true;
    fire.colorOverLifetime.start = {1.0f, 0.9f, 0.5f, 1.0f};
    fire.colorOverLifetime.end = {0.8f, 0.15f, 0.05f, 0.0f};

    // Sparks thrown out and falling back.
    auto& sparks = Burst(world, *root, "Sparks", 40);
    sparks.main.startLifetime = {0.5f, 1.0f};
    sparks.main.startSpeed = {8.0f, 16.0f};
    sparks.main.startSize = {0.12f, 0.25f};
    sparks.main.startColor = {1.0f, 0.85f, 0.4f, 1.0f};
    sparks.main.gravityModifier = 1.0f;
    // Replaces the sphere that the helper set.
    sparks.shape.shapeType = Engine::ParticleShapeType::Hemisphere;
    sparks.shape.radius = 0.5f;
    sparks.colorOverLifetime.enabled = true;
    sparks.colorOverLifetime.start = {1.0f, 0.9f, 0.6f, 1.0f};
    sparks.colorOverLifetime.end = {1.0f, 0.4f, 0.1f, 0.0f};

    // The smoke cloud that stays a moment longer.
    auto& smoke = Burst(world, *root, "Smoke", 18);
    // The longest life, 2.2 s, must stay below Lifetime (2.5 s), or the root would be destroyed
    // while smoke is still visible.
    smoke.main.startLifetime = {1.4f, 2.2f};
    smoke.main.startSpeed = {1.0f, 3.0f};
    smoke.main.startSize = {2.5f, 4.0f};
    smoke.main.startColor = {0.2f, 0.18f, 0.17f, 0.8f};
    smoke.main.gravityModifier = -0.12f;
    smoke.shape.radius = 1.2f;
    smoke.sizeOverLifetime.enabled = true;
    smoke.sizeOverLifetime.size = Engine::AnimationCurve{{0.0f, 0.5f}, {1.0f, 1.6f}};
    smoke.colorOverLifetime.enabled = true;
    smoke.colorOverLifetime.start = {0.25f, 0.22f, 0.2f, 0.8f};
    smoke.colorOverLifetime.end = {0.35f, 0.33f, 0.32f, 0.0f};

    root->AddComponent<AutoRemoveFx>()._duration = Lifetime;
    return {root};
}

} // namespace CodeBase::Cars::Core
