#pragma once

#include <string>

#include "core/CoreFwd.h"
#include "core/HapticWrapper.h"
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "track/ICheckpoint.h"
#include "track/PlayerCarEnterObserver.h"
#include "track/PropertyBlockColor.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// A checkpoint gate across the road. When the player's car drives through
// it, the race's progress record keeps its id as the highest reached, the
// gate takes its passed colour and the phone gives two short pulses.
//
//     checkpoint.SetDependencies(raceProgress, haptic)
//               .Initialize(id, trackDistance)
//               .PlaceAt(position, direction, roadWidth);
//
// Companions found when it wakes: the line (child "Line"), the colour mark
// (PropertyBlockColor on the gate) and the player-car trigger below it.
class Checkpoint : public Engine::Component, public ICheckpoint {
public:
    static constexpr const char* LineName = "Line";
    static constexpr float Lift = 0.1f; // metres above the road
    static constexpr float LineHeight = 0.6f;
    static constexpr float LineDepth = 0.8f;
    static constexpr float TriggerHeight = 6.0f; // metres
    static constexpr float TriggerDepth = 2.0f; // metres
    static constexpr int PassPulses = 2;
    static constexpr float PassPulseDelay = 0.05f; // seconds

    // The record must outlive the gate; the haptic gate may be null.
    Checkpoint& SetDependencies(Data::RaceProgress* raceProgress, Services::Haptics::HapticWrapper* haptic);
    // The label reads "Checkpoint {id}".
    Checkpoint& Initialize(int id, float trackDistance);
    // Stands 0.1 m above `position` facing `direction`; the line spans the road.
    Checkpoint& PlaceAt(const Engine::Vector3& position, const Engine::Vector3& direction, float roadWidth);
    // Before a replay: the colour of before the pass, and the trigger armed.
    void ResetState();

    int Id() const { return _id; }
    float TrackDistance() const override { return _trackDistance; }
    const std::string& Label() const { return _label; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPassed();

    Engine::Handle<Engine::Object> _line;
    Engine::Handle<PropertyBlockColor> _color;
    Engine::Handle<PlayerCarEnterObserver> _observer;
    Engine::Handle<Services::Haptics::HapticWrapper> _haptic;
    Data::RaceProgress* _raceProgress = nullptr;
    int _id = 0;
    float _trackDistance = 0.0f;
    std::string _label;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Logic::Track
