#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/spline/SplineMeshGenerator.h"

#include <string>
#include <vector>

namespace Engine {

// One row of blocks along the generator's stretch.
//
// A block is a copy of the source mesh bent along the spline. The source is
// read in its own axes: x across (1 unit = scale.x metres at width factor 1),
// y up (1 unit = scale.y metres), z along; its z extent is stretched over the
// block's share of the stretch, whatever its length, so scale.z plays no part.
// The default source is UnitBlock(): a 1 x 1 x 1 box centred on the spline,
// so a channel of scale (20, 1, 1) is a road 20 m wide whose top lies 0.5 m
// above the spline and whose middle sits at offset.y.
struct SplineBlockChannel {
    std::string name = "Channel";
    // The share of the generator's clipped stretch this channel covers (0..1
    // of it: 0..1 is all of it).
    double clipFrom = 0.0;
    double clipTo = 1.0;
    // Blocks over the channel's stretch, evenly spaced in generator percent.
    // 0 or fewer lays none.
    int count = 1;
    // Block scale: minScale, or with randomScale a value between min and max
    // per block and axis. Across (x) it is further multiplied by the spline's
    // width factor at each vertex.
    Vector3 minScale{1.0f, 1.0f, 1.0f};
    Vector3 maxScale{1.0f, 1.0f, 1.0f};
    bool randomScale = false;
    // Shift of the block: x to the right (times the width factor, so a piece
    // at the road edge stays at the edge), y along the spline's up.
    Vector2 minOffset{0.0f, 0.0f};
    Vector2 maxOffset{0.0f, 0.0f};
    bool randomOffset = false;
    // Seeds the per-block draws of the random ranges (not the game's global
    // generator: the same channel always builds the same blocks).
    int seed = 0;
    // The block; nullptr means UnitBlock().
    MeshPtr source;
    // Source sub-mesh k lands in output sub-mesh materialSlot + k.
    int materialSlot = 0;
};

// Tiled blocks along a spline in one or more channels: road surfaces, road
// layers, barriers, bridges. Each vertex of a block is placed on the frame
// SampleBetween() gives at its fraction of the clipped stretch, so a block's
// corners are where a reader of the clipped samples expects them and its flat
// top quad is split along the left-start to right-end diagonal (as the unit
// block is triangulated).
//
// Texture coordinates: uv.x is the source's u (scaled), uv.y the generator
// percent along the spline (scaled, see SplineMeshGenerator::SetUvScale);
// uv2 is the source's own uv, per block. Vertex colours are the source's
// colours times the spline's.
class SplineBlockGenerator : public SplineMeshGenerator {
public:
    // Starts with one default channel.
    SplineBlockGenerator();

    // --- channels ----------------------------------------------------------------
    // References stay valid until channels are added or removed.
    int ChannelCount() const { return static_cast<int>(_channels.size()); }
    // Throws std::out_of_range for an index outside 0..ChannelCount()-1.
    SplineBlockChannel& GetChannel(int index);
    const SplineBlockChannel& GetChannel(int index) const;
    const std::vector<SplineBlockChannel>& Channels() const { return _channels; }
    // Appends a default channel, or the given one; returns it.
    SplineBlockChannel& AddChannel(std::string name = "Channel");
    SplineBlockChannel& AddChannel(const SplineBlockChannel& channel);
    // Appends a copy of channel `index` (same name and settings); returns it.
    SplineBlockChannel& CopyChannel(int index);
    void RemoveChannel(int index);

    // A fresh 1 x 1 x 1 box centred on the origin, 24 vertices with hard edges,
    // every face outward; the top's two triangles share the diagonal from
    // (-0.5, 0.5, -0.5) to (0.5, 0.5, 0.5).
    static MeshPtr UnitBlock();

protected:
    void Build(SplineMeshBuffer& out) override;

private:
    void AddChannelBlocks(SplineMeshBuffer& out, const SplineBlockChannel& channel, const Mesh& source) const;

    std::vector<SplineBlockChannel> _channels;
};

} // namespace Engine
