#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/LocationType.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Logic::Track {

// Merges a built track's meshes, once, shortly after the build (the track
// factory's mesh merger): the renderers below the container are grouped by
// the exact name of their material, each group sorted along world Z (track
// order) and batched under the container.
//
//   SkyCity: "TrackRoad", "TrackRoadDark", the deck's paint and trim and the
//            arches (the block generators are dropped, so the road
//            can no longer be rebuilt over the batch).
//   Others:  "Sea Port Ground", "Sea Port Static Objects", the road markings,
//            "Containers", the quays' container rows and the arches, in that
//            order.
//   Both:    the shared pieces every location's parts carry: curbs, borders,
//            barriers, bridges, road markings and roadside scenery
//            (TrackPieceMaterials).
// Scenery batches itself (StaticBatchingObject, LocalStaticBatchingTool).
// After merging, nothing batched may move.
class TrackStaticBatching {
public:
    static constexpr std::array<std::string_view, 6> SkyCityMaterials{
        "TrackRoad", "TrackRoadDark", "TrackRoadPaint", "TrackRoadTrim", "TrackArch", "TrackArchBanner"};
    static constexpr std::array<std::string_view, 11> PortMaterials{"Sea Port Ground", "Sea Port Static Objects",
        "Sea Port Road Markings", "Sea Port Road Markings White", "Containers", "Containers Red", "Containers Blue",
        "Containers Teal", "Containers Orange", "Sea Port Arch", "Sea Port Arch Banner"};
    static constexpr std::array<std::string_view, 6> TrackPieceMaterials{
        "TrackCurbs", "TrackBorder", "TrackBarrier", "TrackBridge", "TrackMarkings", "TrackScenery"};

    // The merger the track factory runs 0.2 s after a campaign or online build.
    static void Merge(Engine::Object& container, Data::LocationType location);

    // Returns the number of batches made.
    static int CombineTrack(Engine::Object& root);
    static int CombineMeshesOf(Engine::Object& container, Data::LocationType location);
    static int CombinePieces(Engine::Object& container);

    // Descendants (depth first, children in order) whose renderer's shared
    // material carries exactly `name`, sorted by world Z, smallest first.
    static std::vector<Engine::Object*> ObjectsWith(Engine::Object& root, std::string_view name);
    // Every object below `root`, depth first in child order (not root itself).
    static std::vector<Engine::Object*> Descendants(Engine::Object& root);
};

} // namespace CodeBase::Logic::Track
