/*
 * Moves the splash along with its car on each call, and starts or stops the particles only when
 * the car enters or leaves the height band.
 */
#include "track/WaterSplash.h"

#include "engine/render/ParticleSystem.h"

namespace CodeBase::Logic::Track {

void WaterSplash::MonitorPosition()
{
    const Engine::Object* car = _car.Get();
    if (!car)
        return;
    const Engine::Vector3 p = car->GetTransform().Position();
    auto* particles = GetObject()->GetComponent<Engine::ParticleSystem>();
    if (p.y > MinY && p.y < MaxY) {
        if (!_playing) {
            if (particles)
                particles->Play();
            // Set even without particles, so the state follows the car's height alone.
            _playing = true;
        }
    } else if (_playing) {
        if (particles)
            particles->Stop();
        _playing = false;
    }
    GetTransform().SetPosition(Engine::Vector3(p.x, WaterLine, p.z));
}

} // namespace CodeBase::Logic::Track
