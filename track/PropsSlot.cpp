// The "props" slot: small finishing pieces of a part, one per entry, chosen
// by "kind": "barrier", "bridge", "markings", "autoCloseBorder", "blocks",
// "finishObserver". Pieces that stand at a point stand `at` metres along
// the road, in the road's frame there.

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "engine/spline/SplineDoubleLineGenerator.h"
#include "track/AutoCloseBorder.h"
#include "track/CustomBridge.h"
#include "track/FinishLineCrossingObserver.h"
#include "track/NonKinematicBlocks.h"
#include "track/RoadMarkings.h"
#include "track/SceneryMeshBuilder.h"
#include "track/SplineBarrier.h"
#include "track/TrackFeatureSlots.h"
#include "track/TrackLayers.h"
#include "track/TrackMaterials.h"
#include "track/TrackPartData.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackPartTemplate.h"
#include "track/detail/FeatureSlotReader.h"

namespace CodeBase::Logic::Track {

namespace {

using Engine::Color;
using Engine::Vector3;

// Names the slot to the entry loop, the clamps and the warnings.
constexpr std::string_view Slot = "props";

// What a prop builder needs for one entry. It holds references, so it lives no longer than that
// entry's call. BuildProps makes one only when the part has a road, which is why the builders use
// part.Road without a null test.
struct PropContext {
    const TrackPartFeatureContext& part;
    Engine::World& world;
    int index;
    float roadWidth;
};

// The material is shared by name between props, so a caller must not change it; Markings copies it
// before tinting.
Engine::MaterialPtr Lit(const char* name)
{
    return TrackMaterials::Shared(name);
}

Engine::MeshPtr ColoredBlock(const Color& color)
{
    Engine::MeshPtr block = Engine::SplineBlockGenerator::UnitBlock();
    // The colour is carried by the vertices, one entry for each, so props of different colours can
    // use the same shared material.
    block->SetColors(std::vector<Color>(block->vertices.size(), color));
    return block;
}

// An object standing on the road `at` metres along it, in the road's frame.
Engine::Object* StandAt(const PropContext& c, const char* name, float at)
{
    Engine::Object* object = c.world.CreateObject(name, &c.part.Part);
    const Engine::Spline& road = *c.part.Road;
    // Travel turns metres from the start into a spline position. A negative distance counts as 0,
    // which matters for the wall of AutoClose: it asks for `at - 1`, so an `at` of 0.5 puts it at
    // the road's start.
    const Engine::SplineSample sample = road.Evaluate(road.Travel(0.0, std::max(at, 0.0f)));
    object->GetTransform().SetPositionAndRotation(
        sample.position, Engine::Quaternion::LookRotation(sample.forward, sample.up));
    return object;
}

// Lays a row of blocks along one side of the road between the spline fractions `from` and `to`.
// The blocks sit on a child object with the layer, tag and collider, while SplineBarrier goes on
// the parent.
void Barrier(detail::Reader& r, const PropContext& c)
{
    float side = 1.0f, from = 0.0f, to = 1.0f, height = 1.0f, width = 0.5f, offset = 0.6f, blockLength = 4.0f;
    Color color{0.95f, 0.62f, 0.16f, 1.0f};
    r.Float("side", side);
    r.Float("from", from);
    r.Float("to", to);
    r.Float("height", height);
    r.Float("width", width);
    r.Float("offset", offset);
    r.Float("blockLength", blockLength);
    r.Color("color", color);
    from = detail::Clamped(c.part, Slot, c.index, "from", from, 0.0f, 1.0f);
    // Uses the clamped `from` as its lower limit, so the two must be clamped in this order. From
    // 0.8 and to 0.5 become the empty range 0.8 to 0.8, not a reversed one.
    to = detail::Clamped(c.part, Slot, c.index, "to", to, from, 1.0f);
    height = detail::Clamped(c.part, Slot, c.index, "height", height, 0.05f, 20.0f);
    width = detail::Clamped(c.part, Slot, c.index, "width", width, 0.05f, 20.0f);
    blockLength = detail::Clamped(c.part, Slot, c.index, "blockLength", blockLength, 0.5f, 1000.0f);
    // Only the sign of `side` counts, and 0 is taken as the positive side.
    const float sign = side >= 0.0f ? 1.0f : -1.0f;

    Engine::Object* barrier = c.world.CreateObject("Barrier", &c.part.Part);
    Engine::Object* piece = c.world.CreateObject("Blocks", barrier);
    piece->SetLayer(TrackLayers::Road);
    piece->SetTag("hard_block");
    piece->AddComponent<Engine::MeshFilter>();
    piece->AddComponent<Engine::MeshRenderer>(Lit("TrackBarrier"));
    auto& generator = piece->AddComponent<Engine::SplineBlockGenerator>();
    generator.SetSpline(c.part.Road);
    generator.SetClipRange(from, to);
    Engine::SplineBlockChannel& channel = generator.GetChannel(0);
    // Rounded up so that blocks come out no longer than blockLength on average: 101 m at 4 m gives
    // 26 blocks. An empty range still gets one.
    channel.count = std::max(1, static_cast<int>(std::ceil(c.part.Road->Length(from, to) / blockLength)));
    channel.minScale = channel.maxScale = Vector3(width, height, 1.0f);
    // Half the road, the gap, then half the barrier's own width, so `offset` is measured from the
    // road's edge to the inner face. With the defaults on a 20 m road the centre lies at 10 + 0.6
    // + 0.25 = 10.85 m.
    const float across = sign * (c.roadWidth * 0.5f + offset + width * 0.5f);
    channel.minOffset = channel.maxOffset = Engine::Vector2(across, height * 0.5f);
    channel.source = ColoredBlock(color);
    piece->AddComponent<Engine::MeshCollider>();
    barrier->AddComponent<SplineBarrier>();
}

// Makes a straight deck on a spline of its own, running `length` metres along the local z axis.
// The bridge takes its direction from the road at `at` and does not follow the road's curve after
// that.
void Bridge(detail::Reader& r, const PropContext& c)
{
    float at = 0.0f, length = 10.0f, width = 1.0f;
    Engine::Vector2 offset{0.0f, 0.0f};
    Color color{0.62f, 0.66f, 0.72f, 1.0f};
    r.Float("at", at);
    r.Float("length", length);
    r.Float("width", width);
    detail::ReadVector2(r, "offset", offset);
    r.Color("color", color);
    length = detail::Clamped(c.part, Slot, c.index, "length", length, 1.0f, 1000.0f);
    width = detail::Clamped(c.part, Slot, c.index, "width", width, 0.1f, 20.0f);

    Engine::Object* bridge = StandAt(c, "Bridge", at);
    // The offset is applied in the road's frame, x across and y up, so this needs the position and
    // rotation StandAt has just set.
    bridge->GetTransform().SetPosition(bridge->GetTransform().TransformPoint(Vector3(offset.x, offset.y, 0.0f)));
    bridge->SetLayer(TrackLayers::Road);
    bridge->SetTag("road");
    auto& spline = bridge->AddComponent<Engine::Spline>();
    spline.SetPoints({Engine::SplinePoint(Vector3(0, 0, 0)), Engine::SplinePoint(Vector3(0, 0, length))});
    bridge->AddComponent<Engine::MeshFilter>();
    bridge->AddComponent<Engine::MeshRenderer>(Lit("TrackBridge"));
    auto& generator = bridge->AddComponent<Engine::SplineBlockGenerator>();
    generator.SetSpline(&spline);
    Engine::SplineBlockChannel& channel = generator.GetChannel(0);
    // The division is cut to a whole number: 10 m gives 2 blocks of 5 m each, and anything under 8
    // m gives a single block.
    channel.count = std::max(1, static_cast<int>(length / 4.0f));
    // `width` is a factor on CustomBridgeCollider::Scale, not a width in metres.
    channel.minScale = channel.maxScale = Vector3(width * CustomBridgeCollider::Scale, 0.5f, 1.0f);
    channel.minOffset = channel.maxOffset = Engine::Vector2(0.0f, 0.25f);
    channel.source = ColoredBlock(color);

    Engine::Object* colliders = c.world.CreateObject("Collider", bridge);
    colliders->SetLayer(TrackLayers::Road);
    colliders->SetTag("road");
    // Reaches from y = 0 to 0.5, the same height as the visible deck with its lift of 0.25.
    auto& main = colliders->AddComponent<Engine::BoxCollider>(Vector3(1.0f, 0.5f, 1.0f), Vector3(0.0f, 0.25f, 0.0f));
    Engine::Object* begin = c.world.CreateObject("Begin", colliders);
    begin->SetLayer(TrackLayers::Road);
    auto& beginBox = begin->AddComponent<Engine::BoxCollider>(Vector3(1.0f, 0.5f, 0.5f));
    Engine::Object* end = c.world.CreateObject("End", colliders);
    end->SetLayer(TrackLayers::Road);
    auto& endBox = end->AddComponent<Engine::BoxCollider>(Vector3(1.0f, 0.5f, 0.5f));
    colliders->AddComponent<CustomBridgeCollider>().SetBoxes(&main, &beginBox, &endBox);
    bridge->AddComponent<CustomBridge>(length, width);
}

// Creates the line objects with their road, range and gap, and leaves their widths to the
// RoadMarkings component on the parent.
void Markings(detail::Reader& r, const PropContext& c)
{
    // The default width is a metre less than the road's: 19 m on a 20 m road.
    float from = 0.0f, to = 1.0f, width = c.roadWidth - 1.0f, lineWidth = 0.33f, gap = 0.25f;
    int lines = 2;
    Color color{0.97f, 0.97f, 0.93f, 1.0f};
    r.Float("from", from);
    r.Float("to", to);
    r.Float("width", width);
    r.Float("lineWidth", lineWidth);
    r.Float("gap", gap);
    r.Int("lines", lines);
    r.Color("color", color);
    lines = detail::Clamped(c.part, Slot, c.index, "lines", lines, 1, 8);
    from = detail::Clamped(c.part, Slot, c.index, "from", from, 0.0f, 1.0f);
    to = detail::Clamped(c.part, Slot, c.index, "to", to, from, 1.0f);

    Engine::Object* markings = c.world.CreateObject("RoadMarkings", &c.part.Part);
    // White lines share one material; a painted colour needs a material of its own.
    Engine::MaterialPtr material = Lit("TrackMarkings");
    // All three channels must pass for the shared material to be kept. The default colour does;
    // (1, 1, 0.9) fails on blue and gets its own material.
    if (!(color.r > 0.96f && color.g > 0.96f && color.b > 0.92f)) {
        // Copied before it is tinted, because changing the shared material would recolour other
        // parts' lines too. The copy is made once and serves all lines of this entry.
        material = std::make_shared<Engine::Material>(*material);
        material->SetMainColor(color);
    }
    for (int i = 0; i < lines; ++i) {
        Engine::Object* line = c.world.CreateObject("Line", markings);
        line->AddComponent<Engine::MeshFilter>();
        line->AddComponent<Engine::MeshRenderer>(material);
        auto& generator = line->AddComponent<Engine::SplineDoubleLineGenerator>();
        generator.SetSpline(c.part.Road);
        generator.SetClipRange(from, to);
        generator.SetGap(gap);
    }
    auto& component = markings->AddComponent<RoadMarkings>(width, lineWidth);
    // Called after the loop, once the Line objects exist.
    component.UpdateLinesSize();
    // The entry's index is part of the key, as in "markings/2", so two markings entries of one
    // template stay apart.
    if (c.part.Template)
        component.ShareThrough(c.part.Template, "markings/" + std::to_string(c.index));
}

// A box across the road at `at` (its bottom on the road), `margin` wider than the road on each side.
Engine::Object* AcrossTheRoad(const PropContext& c, const char* name, float at, float height, float depth, bool trigger)
{
    Engine::Object* object = StandAt(c, name, at);
    // A 20 m road gets a box 22 m wide, reaching 1 m past both edges.
    auto& box = object->AddComponent<Engine::BoxCollider>(
        Vector3(c.roadWidth + 2.0f, height, depth), Vector3(0.0f, height * 0.5f, 0.0f));
    box.SetIsTrigger(trigger);
    return object;
}

// Sets up a trigger across the road and a solid striped wall, then hands the wall to the
// AutoCloseBorder on the trigger. The wall must therefore be created before that component is
// added.
void AutoClose(detail::Reader& r, const PropContext& c)
{
    float at = 5.0f, height = 1.5f, thickness = 0.8f;
    Color color{0.93f, 0.28f, 0.24f, 1.0f};
    r.Float("at", at);
    r.Float("height", height);
    r.Float("thickness", thickness);
    r.Color("color", color);
    Engine::Object* gate = AcrossTheRoad(c, "AutoCloseBorder", at, 4.0f, 2.0f, true);
    // The trigger is 2 m deep and centred on `at`, so the wall's centre lies at the face a car
    // reaches first: with `at` 5 the trigger covers 4 to 6 m and the wall stands at 4.
    Engine::Object* wall = StandAt(c, "ClosedBorder", at - 1.0f);
    wall->SetLayer(TrackLayers::Road);
    wall->SetTag("hard_block");
    SceneryMeshBuilder mesh;
    mesh.AddBox(Vector3(0, 0, 0), Vector3(c.roadWidth, height, thickness), color);
    // Pale stripes 1 m wide with 1 m between them on the wall's top. A 20 m road gets ten, at x =
    // -9, -7 and so on to 9. They are 0.02 m deeper than the wall, so their sides do not coincide
    // with its faces.
    for (float x = -c.roadWidth * 0.5f + 1.0f; x < c.roadWidth * 0.5f; x += 2.0f)
        mesh.AddBox(Vector3(x, height, 0.0f), Vector3(1.0f, 0.02f, thickness + 0.02f), Color(0.97f, 0.97f, 0.95f, 1));
    wall->AddComponent<Engine::MeshFilter>(mesh.ToMesh("ClosedBorder"));
    wall->AddComponent<Engine::MeshRenderer>(Lit("TrackBorder"));
    wall->AddComponent<Engine::BoxCollider>(
        Vector3(c.roadWidth, height, thickness), Vector3(0.0f, height * 0.5f, 0.0f));
    gate->AddComponent<AutoCloseBorder>(wall);
}

// Places a row of boxes across the road, each with its own collider and rigid body but all showing
// one mesh.
void Blocks(detail::Reader& r, const PropContext& c)
{
    float at = 20.0f, size = 1.2f, spread = 12.0f;
    int count = 5;
    Color color{0.96f, 0.74f, 0.18f, 1.0f};
    std::string tag = "port_obstacle";
    r.Float("at", at);
    r.Float("size", size);
    r.Float("spread", spread);
    r.Int("count", count);
    r.Color("color", color);
    r.String("tag", tag);
    count = detail::Clamped(c.part, Slot, c.index, "count", count, 1, 64);
    size = detail::Clamped(c.part, Slot, c.index, "size", size, 0.2f, 10.0f);
    Engine::Object* holder = StandAt(c, "ObstacleBlocks", at);
    std::vector<Engine::Rigidbody*> bodies;
    SceneryMeshBuilder mesh;
    // AddBox takes the middle of the box's bottom, so starting at -size / 2 puts the mesh's origin
    // at its centre, in line with the collider added below.
    mesh.AddBox(Vector3(0, -size * 0.5f, 0), Vector3(size, size, size), color);
    // A dark band, slightly wider than the block so that it shows on the outside. For size 1.2 it
    // runs from -0.48 to -0.24 in height.
    mesh.AddBox(Vector3(0, size * 0.1f - size * 0.5f, 0), Vector3(size * 1.01f, size * 0.2f, size * 1.01f),
        Color(0.15f, 0.15f, 0.17f, 1));
    const Engine::MeshPtr block = mesh.ToMesh("ObstacleBlock");
    for (int i = 0; i < count; ++i) {
        Engine::Object* piece = c.world.CreateObject("Block", holder);
        piece->SetTag(tag);
        // Spreads the blocks evenly from edge to edge of `spread`: five over 12 m stand at -6, -3,
        // 0, 3 and 6. A single block goes in the middle, which also avoids dividing by zero.
        const float x
            = count == 1 ? 0.0f : -spread * 0.5f + spread * static_cast<float>(i) / static_cast<float>(count - 1);
        // Every second block is set 1.5 sizes further along the road, 1.8 m for size 1.2, giving
        // two staggered rows. Half the size in height stands it on the road.
        piece->GetTransform().SetLocalPosition(Vector3(x, size * 0.5f, static_cast<float>(i % 2) * size * 1.5f));
        piece->AddComponent<Engine::MeshFilter>(block);
        piece->AddComponent<Engine::MeshRenderer>(Lit("Obstacle Blocks"));
        piece->AddComponent<Engine::BoxCollider>(Vector3(size, size, size));
        auto& body = piece->AddComponent<Engine::Rigidbody>();
        // A kinematic body is not moved by gravity or impacts, so the blocks start out holding
        // their places.
        body.SetIsKinematic(true);
        bodies.push_back(&body);
    }
    holder->AddComponent<NonKinematicBlocks>().SetBlocks(bodies);
}

// Puts the observer on a trigger box across the road, so its width comes from the road and only
// its height and depth can be authored.
void Finish(detail::Reader& r, const PropContext& c)
{
    float at = 10.0f, height = 4.0f, depth = 2.0f;
    r.Float("at", at);
    r.Float("height", height);
    r.Float("depth", depth);
    Engine::Object* line = AcrossTheRoad(c, "FinishLineObserver", at, height, depth, true);
    line->AddComponent<FinishLineCrossingObserver>();
}

} // namespace

// Runs through the slot's entries and hands each to the builder its `kind` names. The builder
// reads its own keys over its defaults and attaches what it creates to the part. An entry that
// cannot be built is reported and left out, and the loop goes on with the next.
void TrackFeatureSlots::BuildProps(const TrackPartFeatureContext& context, std::string_view json)
{
    Engine::World& world = context.Part.GetWorld();
    // The authored width, or 20 m when the part's data has no road section.
    const float roadWidth = context.Data.Road ? context.Data.Road->Width : 20.0f;
    detail::ForEachEntry(context, Slot, json, [&](detail::Reader& r, int index) {
        std::string kind;
        r.String("kind", kind);
        // Tested before the kind, since all the builders need the road.
        if (!context.Road) {
            detail::Warn(context, Slot, index, "the part has no road; the prop is left out");
            // No builder has read the entry here, so the keys are listed by hand. The list is the
            // union of what all builders read, and a new key has to be added both here and in the
            // branch for unknown kinds.
            r.Done({"side", "from", "to", "height", "width", "offset", "blockLength", "color", "at", "length",
                "lineWidth", "gap", "lines", "thickness", "size", "spread", "count", "tag", "depth"});
            return;
        }
        const PropContext c{context, world, index, roadWidth};
        if (kind == "barrier")
            Barrier(r, c);
        else if (kind == "bridge")
            Bridge(r, c);
        else if (kind == "markings")
            Markings(r, c);
        else if (kind == "autoCloseBorder")
            AutoClose(r, c);
        else if (kind == "blocks")
            Blocks(r, c);
        else if (kind == "finishObserver")
            Finish(r, c);
        else {
            // An entry with an empty kind also ends here.
            detail::Warn(context, Slot, index, "'" + kind + "' is not a kind of prop; left out");
            r.Done({"side", "from", "to", "height", "width", "offset", "blockLength", "color", "at", "length",
                "lineWidth", "gap", "lines", "thickness", "size", "spread", "count", "tag", "depth"});
        }
    });
}

} // namespace CodeBase::Logic::Track
