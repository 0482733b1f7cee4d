/*
 * Runs a trick gate: it finds its companion objects once, fits the line to the road, passes on the
 * player's car entering, and shows the mark it is given. The trigger's event is forwarded as
 * Entered while the gate is enabled; whoever listens decides the result and calls MarkPassed or
 * MarkFailed.
 */
#include "trials/TrickGate.h"

#include "core/HapticWrapper.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "track/IRoadFireworks.h"
#include "track/PlayerCarEnterObserver.h"
#include "track/PropertyBlockColor.h"
#include "track/RoadWidthProbe.h"

namespace CodeBase::Trials {

using Logic::Track::PlayerCarEnterObserver;
using Logic::Track::PropertyBlockColor;

void TrickGate::FindCompanions()
{
    if (_found)
        return;
    // Set before the search, so companions that are missing now are not looked for again.
    _found = true;
    Engine::Transform& transform = GetObject()->GetTransform();
    const auto child = [&transform](std::string_view name) -> Engine::Object* {
        Engine::Transform* found = transform.Find(name);
        return found ? &found->GetObject() : nullptr;
    };
    if (Engine::Object* line = child("Line"))
        _line = Engine::MakeHandle(line);
    // The child under "Line" is preferred; one directly below the gate is the fallback. The marks
    // are found the same way.
    if (Engine::Object* trigger = child("Line/Trigger"); trigger || (trigger = child("Trigger")))
        _observer = Engine::MakeHandle(trigger->GetComponent<PlayerCarEnterObserver>());
    if (Engine::Object* passed = child("Line/Passed"); passed || (passed = child("Passed")))
        _passedColor = Engine::MakeHandle(passed->GetComponent<PropertyBlockColor>());
    if (Engine::Object* failed = child("Line/Failed"); failed || (failed = child("Failed")))
        _failedColor = Engine::MakeHandle(failed->GetComponent<PropertyBlockColor>());
    // Marks authored on their own objects colour the line.
    if (Engine::Object* line = _line.Get()) {
        const auto renderers = line->GetComponentsInChildren<Engine::Renderer>(true);
        for (PropertyBlockColor* mark : {_passedColor.Get(), _failedColor.Get()}) {
            // A mark with renderers of its own keeps them; only one without any is given the
            // line's.
            if (mark && mark->GetObject()->GetComponentsInChildren<Engine::Renderer>(true).empty())
                mark->SetRenderers(renderers);
        }
    }
    if (auto* fireworks = GetObject()->GetComponentInChildren<Logic::Track::IRoadFireworks>(true)) {
        _fireworks = fireworks;
        // The raw interface pointer can't tell when its component is destroyed. This handle can,
        // so the fireworks are used only while it still resolves.
        _fireworksHolder = Engine::MakeHandle(dynamic_cast<Engine::Component*>(fireworks));
    }
}

void TrickGate::Start()
{
    FindCompanions();
    Engine::Object* line = _line.Get();
    float width = 0.0f;
    // Without a width from the probe, the line keeps the scale it was authored with.
    if (line && Logic::Track::RoadWidthProbe::TryWidthAt(GetObject()->GetTransform(), width))
        line->GetTransform().SetLocalScale({width, LineHeight, LineDepth});
    // Comes after the stretch, so the fireworks get the line's final world width.
    if (line && _fireworks && _fireworksHolder.Get()) {
        _fireworks->Initialize(GetObject()->GetTransform().Position(), GetObject()->GetTransform().Forward(),
            line->GetTransform().LossyScale().x);
    }
}

void TrickGate::OnEnable()
{
    // Start and OnEnable both call this, so neither depends on the other having run first.
    FindCompanions();
    _entered.Reset();
    // The callback captures this gate, so OnDisable drops the subscription; resetting it above
    // keeps a second enable from doubling the event.
    if (PlayerCarEnterObserver* observer = _observer.Get())
        _entered = observer->Entered.Subscribe([this] { Entered.Invoke(*this); });
}

void TrickGate::OnDisable()
{
    _entered.Reset();
}

Services::Haptics::HapticWrapper* TrickGate::Haptic() const
{
    // Searched for on each mark rather than kept; when none exists the callers skip the pulse.
    return GetWorld().FindObjectOfType<Services::Haptics::HapticWrapper>(true);
}

void TrickGate::MarkPassed()
{
    // Stored first, so Mark() is right even for a gate with no colours or fireworks.
    _mark = 1;
    if (PropertyBlockColor* color = _passedColor.Get())
        color->Apply();
    if (_fireworks && _fireworksHolder.Get())
        _fireworks->Play();
    if (auto* haptic = Haptic())
        haptic->TriggerHeavyImpact();
}

void TrickGate::MarkFailed()
{
    _mark = -1;
    if (PropertyBlockColor* color = _failedColor.Get())
        color->Apply();
    if (auto* haptic = Haptic())
        haptic->TriggerSelect(FailHapticStrength, FailPulseDelay);
}

void TrickGate::ResetMark()
{
    // Clears both colours, since MarkPassed and MarkFailed each apply their own and leave the
    // other alone.
    _mark = 0;
    if (PropertyBlockColor* color = _passedColor.Get())
        color->ResetColor();
    if (PropertyBlockColor* color = _failedColor.Get())
        color->ResetColor();
}

} // namespace CodeBase::Trials
