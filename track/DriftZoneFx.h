#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "track/DriftZone.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// A drift zone's feedback (on the zone's object): the fireworks stand at the
// zone's end once it is built; while the car fills the zone a selection pulse
// comes every 0.4 - 0.2 x Progress seconds of game time (faster towards the
// end); a completed zone sets the fireworks off, gives a heavy pulse and shows
// "race.perfect". Subscribed to the zone while enabled.
class DriftZoneFx : public Engine::Component {
public:
    static constexpr float HapticDefaultCooldown = 0.4f; // seconds at Progress 0
    static constexpr float HapticCooldownPerProgress = 0.2f; // seconds less at Progress 1
    static constexpr float PulseDelay = 0.05f;
    static constexpr const char* PerfectKey = "race.perfect";
    static constexpr float MessageDuration = 0.6f; // seconds
    static constexpr float MessageScale = 1.25f;

    bool CelebrateOnComplete = true;

    void SetDependencies(const TrackFeatureServices* services) { _services = services; }
    // Fireworks and a heavy pulse (trial goals celebrate their own tasks so).
    void Celebrate();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInitialized();
    void OnUpdating();
    void OnComplete();
    IRoadFireworks* Fireworks() const;

    const TrackFeatureServices* _services = nullptr;
    Engine::Handle<DriftZone> _zone;
    float _lastHapticTime = 0.0f; // seconds of game time
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Logic::Track
