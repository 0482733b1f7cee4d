#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A value drawn uniformly between two bounds for each new particle (equal
// bounds: a constant).
struct ParticleRange {
    float min = 1.0f;
    float max = 1.0f;
};

// A group of particles emitted at once, `time` seconds into each cycle of the
// system, repeated `cycles` times (0: every `interval` for the whole cycle).
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleSimulationSpace { Local, World };
// Emitter shapes; directions point outward from the centre. Circle lies in
// the local XZ plane; Cone opens around local +Y by `angle` degrees.
enum class ParticleShapeType { Sphere, Hemisphere, Circle, Cone };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// Camera-facing particles: smoke, fire, splashes, sparks. Settings are public
// plain data grouped as in authoring tools (main, emission, shape and the
// over-lifetime modules); change them at any time, new particles take them.
// The system advances every frame by the scaled delta while it is playing and
// while particles remain. Draws one batch of quads with its material slot 0
// (Skyport/Particle when none is set), sorted far to near.
class ParticleSystem final : public Renderer {
public:
    struct MainModule {
        float duration = 5.0f; // seconds per cycle
        bool loop = true;
        bool playOnAwake = true;
        ParticleRange startLifetime{5.0f, 5.0f}; // seconds
        float startLifetimeMultiplier = 1.0f;
        ParticleRange startSpeed{5.0f, 5.0f}; // metres per second, along the shape's direction
        float startSpeedMultiplier = 1.0f;
        ParticleRange startSize{1.0f, 1.0f}; // metres
        float startSizeMultiplier = 1.0f;
        Color startColor = Color::White();
        float gravityModifier = 0.0f; // times 9.81 m/s^2, downward
        int maxParticles = 1000;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f; // particles per second
        float rateOverTimeMultiplier = 1.0f;
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleShapeType shapeType = ParticleShapeType::Cone;
        float radius = 1.0f; // metres
        float angle = 25.0f; // degrees, Cone only
    };
    // Multipliers over a particle's life (t 0 at birth .. 1 at death).
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size; // an empty curve reads 1
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::White();
        Color end = Color{1.0f, 1.0f, 1.0f, 0.0f};
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    // Seeds the system's own generator, so a run is reproducible.
    std::uint32_t randomSeed = 0x5EED1234u;

    // --- control -----------------------------------------------------------
    // Starts (or restarts after Stop) a cycle; no effect while already playing.
    void Play();
    // Stops emitting; live particles fade out as usual unless cleared too.
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(); // removes every live particle
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances by dt seconds (the frame loop does this; tests may too).
    void Simulate(float dt);

    bool IsPlaying() const { return _playing; }
    // Playing and inside a cycle (a non-looping system stops emitting after its duration).
    bool IsEmitting() const { return _playing && _emitting; }
    // Particles alive now.
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Live particles or playing.
    bool IsAlive() const { return _playing || !_particles.empty(); }

    struct Particle {
        Vector3 position; // in simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };
    const std::vector<Particle>& Particles() const { return _particles; }

    void Start() override;
    void Update() override;
    void CollectDraws(const RenderContext& context, DrawList& out) override;

private:
    float NextFloat(); // 0..1
    float Draw(const ParticleRange& range);
    void EmitOne();

    std::vector<Particle> _particles;
    std::vector<std::uint32_t> _burstsDone;
    std::shared_ptr<Engine::Mesh> _mesh = std::make_shared<Engine::Mesh>("Particles");
    MaterialPtr _defaultMaterial;
    std::uint32_t _rng = 0;
    bool _seeded = false;
    bool _playing = false;
    bool _emitting = false;
    bool _started = false;
    float _cycleTime = 0.0f;
    float _emitDebt = 0.0f;
};

} // namespace Engine
