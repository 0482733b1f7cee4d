#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneFwd.h"
#include "engine/spline/SplineFwd.h"
#include "track/CurbJoin.h"
#include "track/CurbPath.h"
#include "track/CurbShape.h"
#include "track/CurbStripes.h"
#include "track/CurbTurns.h"
#include "track/TrackFwd.h"
#include "track/detail/RecentlyBuilt.h"

namespace CodeBase::Logic::Track {

// The authored curb settings of a part: shape, stripes and turns.
struct RoadCurbsSettings {
    static constexpr float MinWidth = 0.1f;
    static constexpr float MinHeight = 0.01f;
    static constexpr float MinStripeLength = 0.2f;
    static constexpr float MinTurnRadius = 1.0f;

    // shape, metres
    float Width = 1.2f;
    float Height = 0.08f;
    float Bevel = 0.3f; // slope on the road side
    float SideDepth = 1.0f; // how far the outer face covers the road's side
    float EdgeOffset = 0.02f; // outer edge from the road edge, outward positive
    // stripes
    float StripeLength = 2.5f; // wanted; stretched so stripes fit the curb evenly
    Engine::Color StraightColor{0.86f, 0.86f, 0.84f, 1.0f};
    Engine::Color StraightAltColor{0.38f, 0.39f, 0.42f, 1.0f};
    Engine::Color TurnColor{0.76f, 0.34f, 0.32f, 1.0f};
    Engine::Color TurnAltColor{0.86f, 0.86f, 0.84f, 1.0f};
    // turns
    bool ManualTurns = false; // use TurnZones instead of detection
    float TurnRadius = 40.0f; // bends tighter than this get the turn colours
    float TurnMargin = 2.0f; // metres the turn colours reach before and after a bend
    std::vector<CurbZone> TurnZones;
};

// The curb meshes of one part template, laid unplaced, for the road widths
// and stripe colours coming in that they were last built for: every copy of
// the part that is only moved shows the same mesh instead of laying its own.
class CurbMeshStore {
public:
    // Per curbs component: the colours coming in change with the part laid
    // before, so a common part meets a dozen or so at one width.
    static constexpr std::size_t Kept = 16;

    struct Built {
        Engine::MeshPtr mesh;
        CurbJoin join; // what the curbs hand on
    };
    // What curbs component `index` builds at `roadWidth` from `join`, built
    // by `build` when the store holds none (dropping the one built longest
    // ago past Kept).
    Built For(int index, float roadWidth, const CurbJoin& join, const std::function<Built()>& build);

private:
    struct Key {
        float roadWidth = 0.0f;
        CurbJoin from;
        bool operator==(const Key&) const = default;
    };
    std::vector<detail::RecentlyBuilt<Key, Built>> _curbs; // by component
};

// The curbs of a part: one mesh with the striped curbs of both road edges,
// built on the part's road surface (the TrackPartRoadMesh on this object or
// its nearest ancestor). It does nothing by itself: track assembly calls
// Construct once the part is placed and its road width is final, passing the
// stripe colours on from the previous part (see ConstructAll). Curbs standing
// on their road, in a part only moved, show the mesh their template's store
// holds for the width and colours (ShareThrough): laid once, at the origin.
class RoadCurbs : public Engine::Component {
public:
    static constexpr const char* MeshName = "RoadCurbs";
    static constexpr float LeftSide = -1.0f;
    static constexpr float RightSide = 1.0f;

    RoadCurbs() = default;
    explicit RoadCurbs(RoadCurbsSettings settings)
        : _settings(std::move(settings))
    {
    }

    // Passes the join through every active curbs component below `part`, in
    // hierarchy order; a part without any returns CurbJoin::None().
    static CurbJoin ConstructAll(Engine::Object& part, float roadWidth, CurbJoin join);

    // Keeps `join` and builds with the part's nominal road width.
    CurbJoin Construct(float roadWidth, const CurbJoin& join);
    // Builds the mesh; without a road line (no road, no surface, fewer than 2
    // samples) returns None and leaves the mesh as it was.
    CurbJoin Build(float roadWidth);
    // Copies of the part share these curbs' mesh through `store`, as its
    // curbs `index`.
    void ShareThrough(std::shared_ptr<CurbMeshStore> store, int index);

    // --- queries -----------------------------------------------------------------
    TrackPartRoadMesh* RoadMesh() const;
    Engine::SplineBlockGenerator* Surface() const;
    std::optional<RoadLine> CenterLine() const;
    float RoadWidth() const;
    float RoadLength() const;
    std::vector<RoadSegment> AutoTurns() const;
    CurbShape Shape() const;
    CurbStripes Stripes() const;
    CurbTurns Turns(const RoadLine& line) const;
    const RoadCurbsSettings& Settings() const { return _settings; }
    // The mesh the curbs show: the one they build into (made on first use,
    // reused after) or the one their store shares.
    Engine::MeshPtr CurbMesh();
    void ReleaseMesh() { _mesh.reset(); }

    static std::optional<Engine::Color> AddSide(CurbMeshBuilder& builder, const CurbPath& path,
        const std::vector<RoadPieces>& channels, float side, std::optional<Engine::Color> previous);

protected:
    void OnDestroy() override { ReleaseMesh(); }

private:
    // The mesh and join of a build from `line` into `builder`.
    CurbMeshStore::Built Lay(const RoadLine& line, CurbMeshBuilder& builder, float roadWidth, Engine::MeshPtr into);
    bool StandsUnturnedOn(const Engine::SplineBlockGenerator& surface) const;

    RoadCurbsSettings _settings;
    Engine::MeshPtr _mesh;
    bool _meshShared = false; // _mesh is the store's, never built into
    CurbJoin _join;
    std::shared_ptr<CurbMeshStore> _store;
    int _storeIndex = 0;
};

} // namespace CodeBase::Logic::Track
