#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "track/DriftZone.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// A drift zone's entry trigger (on an object with a box trigger below the
// zone). When the zone is initialised it stands across the road at the zone's
// begin, (road width, 6, 3) metres across, up and along; when the player's
// car facade enters it, the zone follows that car and the trigger switches
// itself off (one attempt per race).
class ZoneEnterObserver : public Engine::Component {
public:
    static constexpr float Height = 6.0f; // metres
    static constexpr float Depth = 3.0f; // metres

    void SetZone(DriftZone* zone);
    DriftZone* Zone() const { return _zone.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void PlaceAtZone();

    Engine::Handle<DriftZone> _zone;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Logic::Track
