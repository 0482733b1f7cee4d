/*
 * Sets up two spark cannons and a bang on the finish line's object and fires them when the line's
 * Crossed event arrives. Attach finds or adds the component, fills in what is missing and
 * subscribes Fire. Fire plays the cannons and gives the replay an action that calls only
 * PlayCannons, so a playback shows the volleys without recording them again. Callbacks, cannons
 * and bang go through handles checked before use, so whatever has been destroyed meanwhile is
 * skipped.
 */
#include "race/FinishFireworks.h"

#include "core/IGameSoundReadOnly.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "race/IRaceReplay.h"
#include "track/FinishLineCrossingObserver.h"

namespace CodeBase::Race {

namespace {

// Festival colours of the two cannons' sparks.
constexpr Engine::Color CannonColours[] = {
    {1.0f, 0.82f, 0.22f, 1.0f}, // gold
    {0.25f, 0.85f, 1.0f, 1.0f}, // sky blue
};

} // namespace

// May be called again on the same line: replay, channel and subscription are replaced, while
// existing cannons and a living bang source are kept. In that case the new clip and group are not
// applied.
FinishFireworks& FinishFireworks::Attach(
    Logic::Track::FinishLineCrossingObserver& line, IRaceReplay* replay, std::shared_ptr<const Engine::AudioClip> bang,
    const Engine::AudioMixerGroup* group, const Services::Sound::IGameSoundReadOnly* channel)
{
    Engine::Object* object = line.GetObject();
    FinishFireworks* fireworks = object->GetComponent<FinishFireworks>();
    if (!fireworks)
        fireworks = &object->AddComponent<FinishFireworks>();
    fireworks->_raceReplay = replay;
    fireworks->_channel = channel;
    if (fireworks->_cannons.empty()) {
        const auto* box = object->GetComponent<Engine::BoxCollider>();
        // Without a box trigger the road counts as 20 m wide, which puts the cannons at x = -10
        // and 10.
        fireworks->MakeCannons(box ? box->Size().x : 20.0f);
    }
    if (bang && !fireworks->_bang.Get()) {
        auto& source = object->AddComponent<Engine::AudioSource>();
        source.SetClip(std::move(bang));
        source.SetPlayOnAwake(false);
        source.SetLoop(false);
        source.SetOutputGroup(group);
        fireworks->_bang = Engine::MakeHandle(&source);
    }
    Engine::Handle<FinishFireworks> held = Engine::MakeHandle(fireworks);
    fireworks->_crossed = line.Crossed.Subscribe([held](Engine::Object&) {
        if (FinishFireworks* live = held.Get())
            live->Fire();
    });
    return *fireworks;
}

void FinishFireworks::MakeCannons(float roadWidth)
{
    // The side picks position, tilt, colour and seed together; CannonColours therefore needs an
    // entry for both sides.
    for (int side = 0; side < 2; ++side) {
        Engine::Object* cannon = GetWorld().CreateObject(side == 0 ? "CannonLeft" : "CannonRight", GetObject());
        const float x = (side == 0 ? -0.5f : 0.5f) * roadWidth;
        cannon->GetTransform().SetLocalPosition({x, CannonHeight, 0.0f});
        // Tilted a little over the road, so the two showers meet above it.
        cannon->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, side == 0 ? -18.0f : 18.0f});
        auto& sparks = cannon->AddComponent<Engine::ParticleSystem>();
        sparks.main.duration = 1.2f;
        sparks.main.loop = false;
        sparks.main.playOnAwake = false;
        sparks.main.startLifetime = {1.0f, 1.8f};
        sparks.main.startSpeed = {11.0f, 19.0f};
        sparks.main.startSize = {0.35f, 0.7f};
        sparks.main.startColor = CannonColours[side];
        sparks.main.gravityModifier = 0.55f;
        // Room for all three volleys, 3 x 90 = 270 sparks. The last leaves at 0.66 s, before the
        // first sparks die at 1 s at the earliest, so all of them are in the air together.
        sparks.main.maxParticles = SparksPerCannon * 3;
        sparks.main.simulationSpace = Engine::ParticleSimulationSpace::World;
        sparks.emission.rateOverTime = 0.0f;
        // Three volleys a third of a second apart.
        sparks.emission.bursts = {Engine::ParticleBurst{0.0f, SparksPerCannon, 3, 0.33f}};
        sparks.shape.shapeType = Engine::ParticleShapeType::Cone;
        sparks.shape.angle = 22.0f;
        sparks.shape.radius = 0.3f;
        sparks.sizeOverLifetime.enabled = true;
        sparks.sizeOverLifetime.size = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
        sparks.colorOverLifetime.enabled = true;
        sparks.colorOverLifetime.start = Engine::Color{1.0f, 1.0f, 0.95f, 1.0f};
        Engine::Color fade = CannonColours[side];
        fade.a = 0.0f;
        sparks.colorOverLifetime.end = fade;
        sparks.randomSeed = 0xF17E0000u + static_cast<std::uint32_t>(side);
        _cannons.push_back(Engine::MakeHandle(&sparks));
    }
}

void FinishFireworks::PlayCannons()
{
    ++_timesShown;
    for (const auto& handle : _cannons) {
        if (Engine::ParticleSystem* cannon = handle.Get()) {
            // Stopped first so that a firing during an earlier one starts again from the first
            // volley.
            cannon->Stop();
            cannon->Play();
        }
    }
    // The switch is read at each firing and silences only the bang; the sparks are shown either
    // way.
    if (Engine::AudioSource* bang = _bang.Get(); bang && (!_channel || _channel->IsEnabled())) {
        bang->Stop();
        bang->Play();
    }
}

void FinishFireworks::Fire()
{
    // Counted here and not in PlayCannons, so replays raise only TimesShown: one crossing played
    // back twice gives 1 fired and 3 shown.
    ++_timesFired;
    PlayCannons();
    if (_raceReplay) {
        Engine::Handle<FinishFireworks> held = Engine::MakeHandle(this);
        _raceReplay->RecordAction([held] {
            if (FinishFireworks* live = held.Get())
                live->PlayCannons();
        });
    }
}

} // namespace CodeBase::Race
