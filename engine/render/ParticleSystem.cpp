/*
 * Simulates particles on the CPU and turns the live ones into a single camera-facing mesh. Update
 * hands the frame's delta to Simulate, which ages, moves and removes particles before it emits new
 * ones through Emit and EmitOne. CollectDraws then rebuilds the shared quad mesh from the
 * survivors for the camera it is given. Random values come from one per-system generator, so the
 * order of the draws is part of what makes a run repeatable.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {

namespace {
constexpr float Gravity = 9.81f;
constexpr int MaxParticlesCap = 100000;
} // namespace

float ParticleSystem::NextFloat()
{
    // Seeding waits for the first draw, so randomSeed can be set after construction; later changes
    // to it have no effect. Zero is replaced because xorshift would stay at zero forever.
    if (!_seeded) {
        _rng = randomSeed != 0 ? randomSeed : 0x9E3779B9u;
        _seeded = true;
    }
    // xorshift32: exact integer steps, identical on every machine.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(_rng >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::Draw(const ParticleRange& range)
{
    return range.min + (range.max - range.min) * NextFloat();
}

void ParticleSystem::Play()
{
    _started = true; // an explicit call wins over play-on-awake
    // A non-looping system whose last particles are still fading is playing but not emitting, so
    // it passes this check and starts a new cycle beside them.
    if (_playing && _emitting)
        return;
    _playing = true;
    _emitting = true;
    _cycleTime = 0.0f;
    _emitDebt = 0.0f;
    _burstsDone.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Stop(ParticleStopBehavior behavior)
{
    // Marks the system as started, so a Stop made before Start also suppresses play-on-awake.
    _started = true;
    _playing = false;
    _emitting = false;
    _emitDebt = 0.0f;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear)
        Clear();
}

void ParticleSystem::Clear()
{
    _particles.clear();
}

void ParticleSystem::Start()
{
    if (!_started && main.playOnAwake)
        Play();
    _started = true;
}

void ParticleSystem::Update()
{
    Simulate(GetTime().deltaTime);
}

void ParticleSystem::EmitOne()
{
    // At the cap the request is dropped before any random number is used; a negative maxParticles
    // counts as 0.
    const int cap = std::clamp(main.maxParticles, 0, MaxParticlesCap);
    if (static_cast<int>(_particles.size()) >= cap)
        return;
    Vector3 position;
    Vector3 direction = Vector3::Up();
    if (shape.enabled) {
        const float radius = std::max(shape.radius, 0.0f);
        // Three numbers are drawn whatever the shape, though only the spheres use w, so changing
        // between shapes does not shift the random sequence.
        const float u = NextFloat(), v = NextFloat(), w = NextFloat();
        switch (shape.shapeType) {
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere: {
            // A uniform cosine spreads directions evenly over the surface. With u = 0.25 a sphere
            // gets 0.5, while a hemisphere gets 0.25 and stays at or above its base plane.
            const float cosTheta = shape.shapeType == ParticleShapeType::Sphere ? 1.0f - 2.0f * u : u;
            const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
            const float phi = 2.0f * Mathf::Pi * v;
            direction = Vector3{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
            // The cube root fills the volume evenly: w = 0.125 gives half the radius, which
            // encloses an eighth of the volume.
            position = direction * (radius * std::cbrt(w));
            break;
        }
        case ParticleShapeType::Circle: {
            const float phi = 2.0f * Mathf::Pi * u;
            direction = Vector3{std::cos(phi), 0.0f, std::sin(phi)};
            // The square root fills the disc evenly: v = 0.25 gives half the radius, which
            // encloses a quarter of the area.
            position = direction * (radius * std::sqrt(v));
            break;
        }
        case ParticleShapeType::Cone: {
            const float phi = 2.0f * Mathf::Pi * u;
            const float r = std::sqrt(v);
            position = Vector3{std::cos(phi) * r * radius, 0.0f, std::sin(phi) * r * radius};
            // The tilt grows with the distance from the axis: the centre goes straight up and the
            // rim leans by the full angle. At 25 degrees, r = 0.5 gives a spread of about 0.23, or
            // 13 degrees. The clamp keeps the tangent finite.
            const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad) * r;
            direction = Vector3{std::cos(phi) * spread, 1.0f, std::sin(phi) * spread}.Normalized();
            break;
        }
        }
    }
    Particle particle;
    particle.lifetime = Draw(main.startLifetime) * main.startLifetimeMultiplier;
    // Written as a negation so that NaN is refused too. CollectDraws divides by lifetime and
    // relies on it being positive.
    if (!(particle.lifetime > 0.0f))
        return;
    particle.size = Draw(main.startSize) * main.startSizeMultiplier;
    particle.color = main.startColor;
    particle.velocity = direction * (Draw(main.startSpeed) * main.startSpeedMultiplier);
    particle.position = position;
    // World particles are converted once, at birth, and then ignore the object's movement. Local
    // ones stay in object space until CollectDraws, so they follow it, and gravity pulls them
    // along the object's own Y axis.
    if (main.simulationSpace == ParticleSimulationSpace::World && GetObject() != nullptr) {
        const Transform& transform = GetTransform();
        particle.position = transform.TransformPoint(position);
        particle.velocity = transform.TransformDirection(particle.velocity);
    }
    _particles.push_back(particle);
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::Simulate(float dt)
{
    // Rejects zero, negative, NaN and infinite steps before they can reach the particles or the
    // cycle clock.
    if (!(dt > 0.0f) || !std::isfinite(dt))
        return;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= Gravity * main.gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under the cap. New particles
    // start at age 0 and first move in the next step.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_playing && _emitting) {
        const float duration = main.duration > 0.0f ? main.duration : 0.01f;
        _cycleTime += dt;
        // Bursts may be added in mid-cycle; their counters start at 0.
        _burstsDone.resize(emission.bursts.size(), 0);
        if (emission.enabled) {
            for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
                const ParticleBurst& burst = emission.bursts[i];
                // The floor guarantees progress: with cycles at 0 only the passing of time ends
                // the loop below, and a zero interval would never get there.
                const float interval = std::max(burst.interval, 0.0001f);
                while (burst.cycles <= 0 || _burstsDone[i] < static_cast<std::uint32_t>(burst.cycles)) {
                    // A burst at 0.2 s with interval 0.3 and two cycles is due at 0.2 and 0.5. The
                    // loop catches up on several due times within one long step.
                    const float at = burst.time + interval * static_cast<float>(_burstsDone[i]);
                    if (at > _cycleTime || at > duration)
                        break;
                    Emit(burst.count);
                    ++_burstsDone[i];
                }
            }
            const float rate = emission.rateOverTime * emission.rateOverTimeMultiplier;
            if (rate > 0.0f && std::isfinite(rate)) {
                // The fraction carries over between steps. At 10 per second and 0.016 s each step
                // adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
                _emitDebt += rate * dt;
                const int count = static_cast<int>(std::floor(_emitDebt));
                _emitDebt -= static_cast<float>(count);
                Emit(count);
            } else {
                _emitDebt = 0.0f;
            }
        }
        if (_cycleTime >= duration) {
            if (main.loop) {
                // Keeps the overshoot so cycles do not drift: 5.02 s of a 5 s cycle continues at
                // 0.02.
                _cycleTime = std::fmod(_cycleTime, duration);
                std::fill(_burstsDone.begin(), _burstsDone.end(), 0);
            } else {
                _emitting = false;
            }
        }
    }
    // A finished non-looping system counts as playing until its last particle is gone.
    if (_playing && !_emitting && _particles.empty())
        _playing = false;
}

void ParticleSystem::CollectDraws(const RenderContext& context, DrawList& out)
{
    if (_particles.empty())
        return;
    MaterialPtr material = SharedMaterial();
    if (!material) {
        if (!_defaultMaterial)
            _defaultMaterial = std::make_shared<Material>(Shader::Find("Skyport/Particle"), "Default-Particle");
        material = _defaultMaterial;
    }
    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4 model = GetTransform().LocalToWorldMatrix();

    struct Quad {
        Vector3 center;
        float halfSize;
        Color color;
        float distance;
    };
    std::vector<Quad> sprites;
    sprites.reserve(_particles.size());
    for (const Particle& p : _particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = p.size;
        if (sizeOverLifetime.enabled && sizeOverLifetime.size.Length() > 0)
            size *= sizeOverLifetime.size.Evaluate(t);
        Color color = p.color;
        if (colorOverLifetime.enabled) {
            const Color k = Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t);
            color = Color{color.r * k.r, color.g * k.g, color.b * k.b, color.a * k.a};
        }
        const Vector3 center = local ? model.MultiplyPoint3x4(p.position) : p.position;
        // The squared distance orders the sprites just as well and saves a square root.
        sprites.push_back({center, size * 0.5f, color, (center - context.cameraPosition).SqrMagnitude()});
    }
    // Far to near, so alpha blending layers correctly.
    std::stable_sort(
        sprites.begin(), sprites.end(), [](const Quad& a, const Quad& b) { return a.distance > b.distance; });

    const Vector3 right = context.CameraRight();
    const Vector3 up = context.CameraUp();
    const Vector3 facing = -context.CameraForward();
    Mesh& mesh = *_mesh;
    const std::size_t n = sprites.size();
    mesh.vertices.resize(n * 4);
    mesh.normals.assign(n * 4, facing);
    mesh.colors.resize(n * 4);
    mesh.uv.resize(n * 4);
    // Bottom left, top left, top right, bottom right; the index pattern below splits this into
    // triangles 0-1-2 and 0-2-3.
    const Vector2 corners[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (std::size_t i = 0; i < n; ++i) {
        const Quad& s = sprites[i];
        for (int k = 0; k < 4; ++k) {
            const Vector2 c = corners[k];
            // Maps a corner from 0..1 to -1..1, so (0, 1) lands half a size to the left and half a
            // size up.
            mesh.vertices[i * 4 + k]
                = s.center + right * ((c.x * 2.0f - 1.0f) * s.halfSize) + up * ((c.y * 2.0f - 1.0f) * s.halfSize);
            mesh.colors[i * 4 + k] = s.color;
            mesh.uv[i * 4 + k] = c;
        }
    }
    // The indices depend only on the particle count, so they are rebuilt only when it changes.
    if (mesh.SubMeshCount() == 0 || mesh.GetTriangles(0).size() != n * 6) {
        std::vector<std::uint32_t> indices(n * 6);
        for (std::size_t i = 0; i < n; ++i) {
            const auto base = static_cast<std::uint32_t>(i * 4);
            const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
        }
        mesh.SetIndexFormat(Mesh::FormatFor(mesh.vertices.size()));
        mesh.SetTriangles(std::move(indices), 0);
    }
    mesh.MarkModified();

    DrawItem item;
    item.call.mesh = _mesh;
    item.call.material = material;
    item.call.overrides = EffectiveBlock(0);
    item.queue = material->RenderQueue();
    item.sortingOrder = SortingOrder();
    // The batch sorts against other draws as one item, by the object's position, even when
    // world-space particles have drifted away from it.
    item.distance = (GetTransform().Position() - context.cameraPosition).Magnitude();
    out.push_back(std::move(item));
}

} // namespace Engine
