#pragma once

#include "engine/scene/SceneFwd.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// The race features of a part template: the builders of the part-format
// slots "coins", "driftZones", "driftZoneGates" and "autoDriftZones" (see
// data/Track/README.md for their schemas), and the steps that finish them
// once the part stands in place on the track.
//
//     TrackRaceFeatures::Register(features, services);       // once (TrackFeatures::RegisterAll)
//     per placed part:  CreateDriftZones(part, roadWidth);   // zones, then gates, then the turn scan
//                       TryAddCoins(part, services);         // levels above 1
//
// A slot that is not what its schema says fails the part (Engine::AssetError
// naming the slot); fields of the wrong kind are logged and keep their default.
class TrackRaceFeatures {
public:
    // services must outlive the registry and every track built with it.
    static void Register(TrackPartFeatures& features, const TrackFeatureServices& services);

    // Every authored zone (inactive ones too), then every gate, then the
    // automatic zones of the part's turns.
    static void CreateDriftZones(Engine::Object& part, float roadWidth);
    // The part's coin run, when it has one.
    static void TryAddCoins(Engine::Object& part, const TrackFeatureServices& services);
};

} // namespace CodeBase::Logic::Track
