/*
 * Places the scenery, colours the main camera's background and passes cleanup on to the splash
 * system, which is held through its object's handle.
 */
#include "track/SeaPortEnvironment.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "track/SceneryCamera.h"
#include "track/WaterSplashSystem.h"

namespace CodeBase::Logic::Track {

void SeaPortEnvironment::SetSplashes(WaterSplashSystem* splashes)
{
    _splashes = splashes ? splashes->GetObject()->GetHandle() : Engine::Handle<Engine::Object>();
}

void SeaPortEnvironment::Initialize(const RaceTrack&, int, const EnvironmentCars& cars)
{
    GetTransform().SetPosition(Placement);
    if (Engine::Camera* camera = SceneryCamera::Main(GetWorld()))
        camera->SetBackgroundColor(_sky);
    // Stored before the event is raised, so that listeners reading Cars() see this race's cars.
    _cars = cars;
    Initialized.Invoke();
}

void SeaPortEnvironment::Cleanup()
{
    // The object or its component may be gone by now; then there is nothing to clean.
    if (WaterSplashSystem* splashes = _splashes.Get() ? _splashes.Get()->GetComponent<WaterSplashSystem>() : nullptr)
        splashes->Cleanup();
}

} // namespace CodeBase::Logic::Track
