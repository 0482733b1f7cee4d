/*
 * Runs one gesture hint through a race, from its creation in Begin to its delayed removal in End.
 * Update polls until a trick is possible and shows the hint, while the trick and finish events
 * both lead to Complete.
 */
#include "trials/TrickHint.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "trials/TrialContext.h"
#include "trials/TricksRotationExtensions.h"

namespace CodeBase::Trials {

void TrickHint::Begin(const TrialContext& context)
{
    auto* tricks = context.Car ? context.Car->GetComponent<Cars::Core::TricksRotation>() : nullptr;
    if (_hintPrefab.empty() || !tricks || !context.CreateHudObject)
        return;
    Engine::Object* object = context.CreateHudObject(_hintPrefab);
    GestureHint* hint = object ? object->GetComponent<GestureHint>() : nullptr;
    if (!hint) {
        // An object without a GestureHint never reaches _hint, so End could not remove it later.
        if (object)
            GetWorld().Destroy(object);
        return;
    }
    _car = Engine::MakeHandle(context.Car);
    _tricks = Engine::MakeHandle(tricks);
    _hint = Engine::MakeHandle(hint);
    _shown = false;
    _completed = false;
    _subscriptions.Clear();
    _subscriptions += TricksRotationExtensions::AddTrickListener(*tricks, _trick, [this] { Complete(); });
    _subscriptions += context.Car->Finished.Subscribe([this] { Complete(); });
}

bool TrickHint::TrickPossible() const
{
    // A function that was set decides alone; the car's tricks are then not asked.
    if (_possible)
        return _possible();
    const Cars::Core::TricksRotation* tricks = _tricks.Get();
    return tricks && !tricks->TrickIsNotPossible();
}

void TrickHint::Update()
{
    GestureHint* hint = _hint.Get();
    if (_completed || !hint || _shown || !TrickPossible())
        return;
    _shown = true;
    hint->Show();
}

void TrickHint::Complete()
{
    // Set even if the hint was never shown, which keeps Update from showing it afterwards.
    _completed = true;
    if (GestureHint* hint = _hint.Get())
        hint->Hide();
}

void TrickHint::End()
{
    _subscriptions.Clear();
    _car.Reset();
    _tricks.Reset();
    if (GestureHint* hint = _hint.Get()) {
        hint->Hide();
        // The object outlives the handle by RemoveDelay, so Hint() is already null while the hint
        // is still in the world.
        GetWorld().Destroy(hint->GetObject(), RemoveDelay);
    }
    _hint.Reset();
    _shown = false;
    _completed = false;
}

} // namespace CodeBase::Trials
