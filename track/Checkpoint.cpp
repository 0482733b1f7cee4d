/*
 * Marks a line across the road that reports the player's car to the race progress. Awake finds the
 * child parts that the other methods use, so it has to come before placing, resetting or enabling.
 * While the component is enabled, the observer's event leads to OnPassed, which records the id,
 * colours the line and triggers the haptics. ResetState makes the checkpoint ready to be passed
 * again.
 */
#include "track/Checkpoint.h"

#include "core/HapticWrapper.h"
#include "core/RaceProgress.h"
#include "engine/base/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "track/PlayerCarEnterObserver.h"
#include "track/PropertyBlockColor.h"

namespace CodeBase::Logic::Track {

void Checkpoint::Awake()
{
    Engine::Transform* line = GetTransform().Find(LineName);
    _line = line ? line->GetObject().GetHandle() : Engine::Handle<Engine::Object>{};
    _color = Engine::MakeHandle(GetObject()->GetComponentInChildren<PropertyBlockColor>(true));
    _observer = Engine::MakeHandle(GetObject()->GetComponentInChildren<PlayerCarEnterObserver>(true));
}

// Either argument may be null, since OnPassed tests both before using them.
Checkpoint& Checkpoint::SetDependencies(Data::RaceProgress* raceProgress, Services::Haptics::HapticWrapper* haptic)
{
    _raceProgress = raceProgress;
    _haptic = Engine::MakeHandle(haptic);
    return *this;
}

// The id is what OnPassed reports to the race progress, so it must be set before a car can reach
// the trigger. Id 3 gets the label "Checkpoint 3".
Checkpoint& Checkpoint::Initialize(int id, float trackDistance)
{
    _id = id;
    _trackDistance = trackDistance;
    _label = Engine::Format("Checkpoint {0}", id);
    return *this;
}

Checkpoint& Checkpoint::PlaceAt(const Engine::Vector3& position, const Engine::Vector3& direction, float roadWidth)
{
    // The forward axis follows the direction of the road, so the x sizes set below span its width.
    GetTransform().SetPositionAndRotation(position + Engine::Vector3(0.0f, Lift, 0.0f),
        Engine::Quaternion::LookRotation(direction, Engine::Vector3::Up()));
    if (Engine::Object* line = _line.Get())
        line->GetTransform().SetLocalScale(Engine::Vector3(roadWidth, LineHeight, LineDepth));
    if (PlayerCarEnterObserver* observer = _observer.Get()) {
        if (auto* box = observer->GetComponent<Engine::BoxCollider>()) {
            box->SetSize(Engine::Vector3(roadWidth, TriggerHeight, TriggerDepth));
            // A centre at half the height puts the bottom of the box at the observer's own origin.
            box->SetCenter(Engine::Vector3(0.0f, TriggerHeight * 0.5f, 0.0f));
        }
    }
    return *this;
}

void Checkpoint::ResetState()
{
    if (PropertyBlockColor* color = _color.Get())
        color->ResetColor();
    if (PlayerCarEnterObserver* observer = _observer.Get())
        observer->Activate();
}

void Checkpoint::OnEnable()
{
    // The callback holds a plain pointer to this component, so the subscription must not outlive
    // it. OnDisable drops it, which also keeps a later enable from reporting one pass twice.
    if (PlayerCarEnterObserver* observer = _observer.Get())
        _subscriptions += observer->Entered.Subscribe([this] { OnPassed(); });
}

void Checkpoint::OnDisable()
{
    _subscriptions.Clear();
}

void Checkpoint::OnPassed()
{
    if (_raceProgress)
        _raceProgress->EnterCheckpoint(_id);
    if (PropertyBlockColor* color = _color.Get())
        color->Apply();
    if (Services::Haptics::HapticWrapper* haptic = _haptic.Get())
        haptic->TriggerSelect(PassPulses, PassPulseDelay);
}

} // namespace CodeBase::Logic::Track
