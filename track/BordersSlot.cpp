// The "borders" slot: one TrackSplineBorder per entry, a wall along one road
// edge on the part's road spline.

#include <algorithm>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "engine/spline/SplinePathGenerator.h"
#include "track/TrackFeatureSlots.h"
#include "track/TrackLayers.h"
#include "track/TrackMaterials.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackSplineBorder.h"
#include "track/detail/FeatureSlotReader.h"

namespace CodeBase::Logic::Track {

namespace {

constexpr std::string_view Slot = "borders";
constexpr float StripWidth = 1.0f; // metres: the collision strip at the wall's foot

} // namespace

// Each entry becomes one object with two collision meshes on the same stretch of the road spline:
// the visible wall made of blocks, and a flat strip in a child object. Both are generated from the
// same clip range and side, so a change to either value has to reach both.
void TrackFeatureSlots::BuildBorders(const TrackPartFeatureContext& context, std::string_view json)
{
    Engine::World& world = context.Part.GetWorld();
    detail::ForEachEntry(context, Slot, json, [&](detail::Reader& r, int index) {
        // These values are the defaults that an entry's fields override.
        std::string name = "Border";
        float side = 1.0f;
        float from = 0.0f;
        float to = 1.0f;
        float height = 1.2f;
        float thickness = 0.6f;
        float blockLength = 4.0f;
        bool useOffset = true;
        Engine::Color color{0.93f, 0.94f, 0.95f, 1.0f};
        std::string material = "TrackBorder";
        r.String("name", name);
        r.Float("side", side);
        r.Float("from", from);
        r.Float("to", to);
        r.Float("height", height);
        r.Float("thickness", thickness);
        r.Float("blockLength", blockLength);
        r.Bool("useOffset", useOffset);
        r.Color("color", color);
        r.String("material", material);
        // Both meshes follow the road spline, so without one the entry is skipped before any
        // object is created.
        if (!context.Road) {
            detail::Warn(context, Slot, index, "the part has no road; the border is left out");
            return;
        }
        // The order matters: the clamped start is the lower bound for the end, so the range cannot
        // run backwards. An entry from 0.6 to 0.3 becomes the empty range 0.6 to 0.6.
        from = detail::Clamped(context, Slot, index, "from", from, 0.0f, 1.0f);
        to = detail::Clamped(context, Slot, index, "to", to, from, 1.0f);
        height = detail::Clamped(context, Slot, index, "height", height, 0.1f, 20.0f);
        thickness = detail::Clamped(context, Slot, index, "thickness", thickness, 0.05f, 10.0f);
        // The lower bound also keeps the division for the block count away from zero.
        blockLength = detail::Clamped(context, Slot, index, "blockLength", blockLength, 0.5f, 1000.0f);
        // Only the sign of side counts, so 0.2 and 5 give the same wall, and 0 counts as positive.
        const float sign = side >= 0.0f ? 1.0f : -1.0f;

        Engine::Object* border = world.CreateObject(name, &context.Part);
        border->SetLayer(TrackLayers::Road);
        border->SetTag("hard_block");
        border->AddComponent<Engine::MeshFilter>();
        // The colour rides on the vertices so every border batches under one material.
        border->AddComponent<Engine::MeshRenderer>(TrackMaterials::Shared(material));
        auto& mesh = border->AddComponent<Engine::SplineBlockGenerator>();
        mesh.SetSpline(context.Road);
        mesh.SetMeshName(name);
        mesh.SetClipRange(from, to);
        Engine::SplineBlockChannel& channel = mesh.GetChannel(0);
        const float length = static_cast<float>(context.Road->Length(from, to));
        // Rounding up gives one block for each started block length: 50 m at 4 m makes 12.5, so 13
        // blocks. An empty range still gets one block.
        channel.count = std::max(1, static_cast<int>(std::ceil(length / blockLength)));
        // Equal minimum and maximum values leave no room for variation, so the blocks are all
        // alike.
        channel.minScale = channel.maxScale = Engine::Vector3(thickness, height, 1.0f);
        // At the default height of 1.2 m the blocks are raised by 0.6 m, half their height.
        channel.minOffset = channel.maxOffset = Engine::Vector2(sign * 9.6f, height * 0.5f);
        channel.source = Engine::SplineBlockGenerator::UnitBlock();
        // The colour list must have one entry for each vertex of the block.
        channel.source->SetColors(std::vector<Engine::Color>(channel.source->vertices.size(), color));
        border->AddComponent<Engine::MeshCollider>();

        Engine::Object* stripObject = world.CreateObject("Collider", border);
        stripObject->SetLayer(TrackLayers::Road);
        // The strip repeats the wall's layer and tag, so code that sorts hits by these treats both
        // alike.
        stripObject->SetTag("hard_block");
        auto& strip = stripObject->AddComponent<Engine::SplinePathGenerator>();
        strip.SetSpline(context.Road);
        strip.SetClipRange(from, to);
        strip.SetWidth(StripWidth);
        // The strip's offset is 0.4 m closer to the middle of the road than the wall's.
        strip.SetOffset(Engine::Vector3(sign * 9.2f, 0.0f, 0.0f)); // the sign tells the side
        stripObject->AddComponent<Engine::MeshFilter>();
        stripObject->AddComponent<Engine::MeshCollider>();
        border->AddComponent<TrackSplineBorder>(useOffset);
    });
}

} // namespace CodeBase::Logic::Track
