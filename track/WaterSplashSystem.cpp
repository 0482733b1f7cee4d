/*
 * Keeps a water splash for each live car of a sea port environment. When the environment reports
 * that it is initialized, a rebuild is scheduled after a short delay; it replaces the old
 * splashes, and from then on Update moves them every frame. The environment, cars and splashes are
 * held through handles, so one that is destroyed elsewhere is skipped.
 */
#include "track/WaterSplashSystem.h"

#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "track/SeaPortEnvironment.h"
#include "track/WaterSplash.h"

namespace CodeBase::Logic::Track {

namespace {

// The handle is looked up again after the wait, because the system may be destroyed in the
// meantime and a plain pointer would then dangle.
Engine::Routine AfterDelay(Engine::Handle<WaterSplashSystem> system, void (*then)(WaterSplashSystem&))
{
    co_await Engine::WaitForSeconds(WaterSplashSystem::RebuildDelay);
    if (WaterSplashSystem* live = system.Get())
        then(*live);
}

} // namespace

WaterSplashSystem::WaterSplashSystem(SeaPortEnvironment* environment, Engine::MaterialPtr spray)
    : _environment(Engine::MakeHandle(environment))
    , _spray(std::move(spray))
{
}

void WaterSplashSystem::OnEnable()
{
    if (SeaPortEnvironment* environment = _environment.Get()) {
        Engine::Handle<WaterSplashSystem> self = Engine::MakeHandle(this);
        _subscription = environment->Initialized.Subscribe([self] {
            if (WaterSplashSystem* live = self.Get())
                live->OnInitialized();
        });
    }
}

void WaterSplashSystem::OnDisable()
{
    _subscription.Reset();
}

void WaterSplashSystem::OnInitialized()
{
    // Holds Update back until the rebuild has replaced the splashes.
    _initialized = false;
    // Dropping the pending rebuild means that two events within the delay lead to one rebuild,
    // timed from the second.
    _routines.StopAll();
    _routines.Start(AfterDelay(Engine::MakeHandle(this), [](WaterSplashSystem& system) { system.Rebuild(); }));
}

void WaterSplashSystem::Rebuild()
{
    DestroySplashes();
    if (const SeaPortEnvironment* environment = _environment.Get()) {
        for (const Engine::Handle<Engine::Object>& car : environment->Cars()) {
            if (Engine::Object* live = car.Get())
                MakeSplash().Construct(live);
        }
    }
    _initialized = true;
}

WaterSplash& WaterSplashSystem::MakeSplash()
{
    Engine::Object* object = GetWorld().CreateObject("WaterSplash", GetObject());
    auto& particles = object->AddComponent<Engine::ParticleSystem>();
    // WaterSplash starts out as not playing and calls Play itself once the car enters the band, so
    // the particles must not start on their own.
    particles.main.playOnAwake = false;
    particles.main.loop = true;
    particles.main.duration = 1.0f;
    particles.main.startLifetime = {0.6f, 1.1f};
    particles.main.startSpeed = {6.0f, 11.0f};
    particles.main.startSize = {0.8f, 2.2f};
    particles.main.startColor = Engine::Color(0.92f, 0.97f, 1.0f, 0.9f);
    particles.main.gravityModifier = 1.2f;
    // In world space, drops already emitted stay behind while the splash object follows the car.
    particles.main.simulationSpace = Engine::ParticleSimulationSpace::World;
    particles.emission.rateOverTime = 90.0f;
    particles.shape.shapeType = Engine::ParticleShapeType::Cone;
    particles.shape.angle = 35.0f;
    particles.shape.radius = 1.5f;
    particles.sizeOverLifetime.enabled = true;
    particles.sizeOverLifetime.size = Engine::AnimationCurve::Linear(0.0f, 0.6f, 1.0f, 1.6f);
    particles.colorOverLifetime.enabled = true;
    particles.colorOverLifetime.start = Engine::Color(1.0f, 1.0f, 1.0f, 0.9f);
    particles.colorOverLifetime.end = Engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    if (_spray)
        particles.SetSharedMaterial(_spray);
    auto& splash = object->AddComponent<WaterSplash>();
    _splashes.push_back(Engine::MakeHandle(&splash));
    return splash;
}

void WaterSplashSystem::Update()
{
    if (!_initialized)
        return;
    for (WaterSplash* splash : Splashes())
        splash->MonitorPosition();
}

// Returns a separate list of the splashes still alive, so callers can destroy them while looping
// without touching the stored handles.
std::vector<WaterSplash*> WaterSplashSystem::Splashes() const
{
    std::vector<WaterSplash*> live;
    for (const Engine::Handle<WaterSplash>& splash : _splashes) {
        if (WaterSplash* each = splash.Get())
            live.push_back(each);
    }
    return live;
}

void WaterSplashSystem::DestroySplashes()
{
    for (WaterSplash* splash : Splashes())
        GetWorld().Destroy(splash->GetObject());
    _splashes.clear();
}

void WaterSplashSystem::Cleanup()
{
    // Cleared together with the pending rebuild, so no later Update or delayed routine brings
    // splashes back until the next event.
    _initialized = false;
    _routines.StopAll();
    DestroySplashes();
}

} // namespace CodeBase::Logic::Track
