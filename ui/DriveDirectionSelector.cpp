/*
 * Holds the player's drive direction and flips it on a double tap. The steering observer's events
 * show and hide the control, while the double-tap observer calls Toggle, which asks the bound car
 * before it raises Changed. Sources can be set before or after Awake, but the subscriptions are
 * made only once it is awake.
 */
#include "ui/DriveDirectionSelector.h"

#include "cars/TricksRotation.h"
#include "core/GameFeatures.h"
#include "engine/scene/Object.h"
#include "ui/AvailabilityObserver.h"
#include "ui/DoubleTapObserver.h"

namespace CodeBase::UI {

using Features = StaticData::GameFeatures;

void DriveDirectionSelector::SetSources(AvailabilityObserver* steering, DoubleTapObserver* doubleTap)
{
    _steeringAvailabilityObserver = Engine::MakeHandle(steering);
    _doubleTap = Engine::MakeHandle(doubleTap);
    if (_awake)
        Subscribe();
}

void DriveDirectionSelector::Awake()
{
    _awake = true;
    if (!Features::ReverseDriveControlEnabled) {
        GetObject()->SetActive(false);
        return;
    }
    Subscribe();
    // Visible exactly while the steering control is.
    if (AvailabilityObserver* steering = _steeringAvailabilityObserver.Get();
        steering && !steering->GetObject()->ActiveInHierarchy())
        Hide();
}

void DriveDirectionSelector::Subscribe()
{
    // Dropping the old subscriptions first lets SetSources be called again without Show and Hide
    // running twice.
    _subscriptions.Clear();
    if (AvailabilityObserver* steering = _steeringAvailabilityObserver.Get()) {
        _subscriptions += steering->Enabled.Subscribe([this] { Show(); });
        _subscriptions += steering->Disabled.Subscribe([this] { Hide(); });
    }
    if (DoubleTapObserver* doubleTap = _doubleTap.Get())
        doubleTap->SetCallback([this] { Toggle(); });
}

void DriveDirectionSelector::BindCar(Cars::Core::TricksRotation& carTricksRotation)
{
    if (!Features::ReverseDriveControlEnabled)
        return;
    _carTricksRotation = &carTricksRotation;
    carTricksRotation.SetupDriveDirection(*this);
}

void DriveDirectionSelector::Show()
{
    GetObject()->SetActive(true);
}

void DriveDirectionSelector::Hide()
{
    GetObject()->SetActive(false);
}

void DriveDirectionSelector::SetForward()
{
    if (!_allowed)
        return;
    _isForward = true;
    Changed();
}

// Resets to forward without raising Changed, unlike SetForward, so listeners do not hear of it.
void DriveDirectionSelector::Initialize(bool allowed)
{
    _allowed = allowed;
    _isForward = true;
}

void DriveDirectionSelector::Toggle()
{
    if (!_allowed)
        return;
    // With no car bound the flip goes ahead; a bound car can refuse it.
    if (_carTricksRotation && _carTricksRotation->TrickIsNotPossible())
        return;
    _isForward = !_isForward;
    Changed();
}

} // namespace CodeBase::UI
