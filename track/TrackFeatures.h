#pragma once

#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// Every builder of the part format's feature slots: the race features
// (coins, drift zones and their gates) and the look-and-feel slots (curbs,
// ramps, borders, props, scenery). Whatever builds track parts registers
// them through here (the gameplay scene, the track validator, the preview,
// the benchmarks), so a part comes out the same in every one of them:
//
//     TrackPartFeatures features;
//     TrackFeatures::RegisterAll(features, services);   // once, before any part is built
//     TrackPartLibrary library(database, &features, &templates);
//     factory.SetFeatureServices(&services);            // coin runs, bonus coins, checkpoints
//
// The registry must outlive the library, and the services the registry and
// every track built with it. Throws std::logic_error when a slot of the
// registry already has a builder.
struct TrackFeatures {
    static void RegisterAll(TrackPartFeatures& features, const TrackFeatureServices& services);
};

} // namespace CodeBase::Logic::Track
