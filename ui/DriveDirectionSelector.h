#pragma once

#include "ui/AvailabilityObserver.h"
#include "ui/DoubleTapObserver.h"
#include "cars/CarsFwd.h"
#include "cars/IDriveDirection.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// The HUD's reverse toggle: a double tap on it flips the player's car into
// reverse driving and back. It is the car's drive direction (BindCar hands
// it to the car's trick rotation) and is visible exactly while the steering
// control is. With the reverse-drive feature off it hides itself for good.
class DriveDirectionSelector final : public Engine::Component, public Cars::Core::IDriveDirection {
public:
    // Authored: the steering control's observer and the double-tap area.
    void SetSources(AvailabilityObserver* steering, DoubleTapObserver* doubleTap);
    void BindCar(Cars::Core::TricksRotation& carTricksRotation);

    // Flips the direction and raises Changed, only when allowed and the
    // bound car can turn now.
    void Toggle();
    void Show();
    void Hide();

    bool IsForward() const override { return _isForward; }
    void SetForward() override;
    void Initialize(bool allowed) override;

    void Awake() override;
    void OnDestroy() override { _subscriptions.Clear(); }

private:
    void Subscribe();

    Engine::Handle<AvailabilityObserver> _steeringAvailabilityObserver;
    Engine::Handle<DoubleTapObserver> _doubleTap;
    Cars::Core::TricksRotation* _carTricksRotation = nullptr;
    bool _allowed = false;
    bool _isForward = true;
    bool _awake = false;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::UI
