#include "track/AutoCloseBorder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/routine/Routine.h"

namespace CodeBase::Logic::Track {

namespace {

Engine::Routine CloseLater(Engine::Handle<Engine::Object> self, Engine::Handle<Engine::Object> border)
{
    co_await Engine::WaitForSeconds(AutoCloseBorder::CloseDelay);
    if (Engine::Object* gate = self.Get())
        gate->SetActive(false);
    if (Engine::Object* wall = border.Get())
        wall->SetActive(true);
}

} // namespace

void AutoCloseBorder::Start()
{
    if (Engine::Object* border = _border.Get())
        border->SetActive(false);
}

void AutoCloseBorder::OnTriggerExit(Engine::Collider& other)
{
    if (_closing)
        return;
    if (other.GetTransform().Position().z <= GetTransform().Position().z)
        return; // went back the way it came
    _closing = true;
    if (auto* trigger = GetObject()->GetComponent<Engine::BoxCollider>())
        trigger->SetEnabled(false);
    // The wait runs on the world's runner: this object goes inactive at its end.
    _routines.Start(CloseLater(GetObject()->GetHandle(), _border));
}

} // namespace CodeBase::Logic::Track
