#pragma once

#include <string_view>

#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// The builders of the part format's look-and-feel slots. Each reads its own
// JSON list (schemas in data/Track/README.md) tolerantly: an odd field is
// logged and keeps its default, a value outside its limits is clamped with a
// log line, and an entry that cannot be built is left out with a log line.
//
//   "curbs"    RoadCurbs objects: striped curbs along both road edges
//   "ramps"    JumpRamp objects: kickers with deck, truss, collider and boost trigger
//   "borders"  TrackSplineBorder objects: walls at the road edges (collision strip + mesh)
//   "props"    small finishing pieces: barriers, bridges, markings, auto-closing
//              borders, obstacle blocks, the finish-line observer
//   "scenery"  decorative models beside the road (towers, lamps, containers, ...)
//
// Curbs and borders are fitted to the road width during track assembly
// (RoadCurbs::ConstructAll, TrackSplineBorder::UpdateAll); everything else
// builds itself when it wakes.
struct TrackFeatureSlots {
    static void RegisterAll(TrackPartFeatures& features);

    static void BuildCurbs(const TrackPartFeatureContext& context, std::string_view json);
    static void BuildRamps(const TrackPartFeatureContext& context, std::string_view json);
    static void BuildBorders(const TrackPartFeatureContext& context, std::string_view json);
    static void BuildProps(const TrackPartFeatureContext& context, std::string_view json);
    static void BuildScenery(const TrackPartFeatureContext& context, std::string_view json);
};

} // namespace CodeBase::Logic::Track
