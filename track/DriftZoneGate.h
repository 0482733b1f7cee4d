#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "track/DriftZoneConfiguration.h"
#include "track/PlayerCarEnterObserver.h"
#include "track/PropertyBlockColor.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// A marker line across the road inside an authored drift zone, `Offset`
// metres along the road from the zone's start (negative: before it) and
// `SideOffset` metres to the right. When the player's car passes it the gate
// takes its passed colour and gives two selection pulses; gates only mark the
// road, the zone's progress is its own.
//
// Companions found when it wakes: its zone (the DriftZoneConfiguration above
// it, unless set), the line (child "Line"), the colour mark and the
// player-car trigger below it.
class DriftZoneGate : public Engine::Component {
public:
    static constexpr const char* LineName = "Line";
    static constexpr float LineHeight = 0.6f;
    static constexpr float LineDepth = 0.8f;
    static constexpr float NoOffset = 0.0f;
    static constexpr float MinDirection = 0.0001f; // squared length of a usable direction
    static constexpr int PassHapticStrength = 2;
    static constexpr float PassPulseDelay = 0.05f;
    static constexpr float FullWidth = 1.0f;

    float Offset = 0.0f; // metres along the road from the zone's start
    float SideOffset = 0.0f; // metres to the right
    float WidthScale = FullWidth;
    // The part's authored zone by its place in the part's zone list (-1: the
    // zone above the gate); resolved when the part's zones are built.
    int ZoneIndex = -1;

    void SetZone(DriftZoneConfiguration* zone);
    DriftZoneConfiguration* Zone() const { return _zone.Get(); }
    // The zone's authored width; 0 without a zone.
    float ZoneWidth() const;
    void SetDependencies(const TrackFeatureServices* services) { _services = services; }

    // Stands the gate on the zone's road (see above). A gate without a zone
    // logs "Drift zone gate '<name>' has no zone assigned"; one whose road
    // sample has no direction stays where it was authored.
    void Initialize(float roadWidth);
    void ShowLabel(std::string text) { _label = std::move(text); }
    const std::string& Label() const { return _label; }
    // Unmarked, the trigger armed again.
    void ResetState();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPassed();

    Engine::Handle<DriftZoneConfiguration> _zone;
    Engine::Handle<Engine::Object> _line;
    Engine::Handle<PropertyBlockColor> _color;
    Engine::Handle<PlayerCarEnterObserver> _observer;
    const TrackFeatureServices* _services = nullptr;
    std::string _label;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Logic::Track
