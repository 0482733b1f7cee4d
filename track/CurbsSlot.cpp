// The "curbs" slot: one RoadCurbs object under the part per entry.

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "track/RoadCurbs.h"
#include "track/TrackFeatureSlots.h"
#include "track/TrackMaterials.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackPartTemplate.h"
#include "track/detail/FeatureSlotReader.h"

namespace CodeBase::Logic::Track {

namespace {

constexpr std::string_view Slot = "curbs";
// Must stay the same for every part, since the shared material is looked up by this name.
constexpr const char* MaterialName = "TrackCurbs";

RoadCurbsSettings ReadCurbs(detail::Reader& reader, const TrackPartFeatureContext& context, int index)
{
    // Starts from the settings' own defaults; the reader gets each field by reference and the
    // limits are applied after all fields are read.
    RoadCurbsSettings s;
    reader.Float("width", s.Width);
    reader.Float("height", s.Height);
    reader.Float("bevel", s.Bevel);
    reader.Float("sideDepth", s.SideDepth);
    reader.Float("edgeOffset", s.EdgeOffset);
    reader.Float("stripeLength", s.StripeLength);
    reader.Color("straightColor", s.StraightColor);
    reader.Color("straightAltColor", s.StraightAltColor);
    reader.Color("turnColor", s.TurnColor);
    reader.Color("turnAltColor", s.TurnAltColor);
    reader.Bool("manualTurns", s.ManualTurns);
    reader.Float("turnRadius", s.TurnRadius);
    reader.Float("turnMargin", s.TurnMargin);
    // A list in the entry replaces the default zones instead of adding to them. Without a list the
    // defaults are left as they are, so clearing must depend on this test and come before the
    // records are read.
    if (reader.IsList("turnZones"))
        s.TurnZones.clear();
    reader.Records("turnZones", [&s](detail::Reader& zone) {
        // A fresh zone per record, so a bound from one record can't carry over into the next. The
        // bounds get no limits here; CurbTurns drops marked ranges without positive length.
        CurbZone z;
        zone.Float("from", z.From);
        zone.Float("to", z.To);
        s.TurnZones.push_back(z);
    });
    // Binds the context, slot and entry index, so each call below names just the field, its value
    // and its limits.
    const auto clamp = [&](std::string_view field, float value, float min, float max) {
        return detail::Clamped(context, Slot, index, field, value, min, max);
    };
    s.Width = clamp("width", s.Width, RoadCurbsSettings::MinWidth, 10.0f);
    s.Height = clamp("height", s.Height, RoadCurbsSettings::MinHeight, 2.0f);
    // The upper limit is the width after its own clamp, so the width has to come first. With a
    // width of 1.2 the bevel's limit is 1.2, which keeps the inner top from passing the outer top.
    s.Bevel = clamp("bevel", s.Bevel, 0.0f, s.Width);
    s.SideDepth = clamp("sideDepth", s.SideDepth, 0.0f, 10.0f);
    s.EdgeOffset = clamp("edgeOffset", s.EdgeOffset, -10.0f, 10.0f);
    // Short stripes on a long road would make a mesh of millions of rings.
    s.StripeLength = clamp("stripeLength", s.StripeLength, RoadCurbsSettings::MinStripeLength, 1000.0f);
    s.TurnRadius = clamp("turnRadius", s.TurnRadius, RoadCurbsSettings::MinTurnRadius, 100000.0f);
    s.TurnMargin = clamp("turnMargin", s.TurnMargin, 0.0f, 1000.0f);
    return s;
}

} // namespace

void TrackFeatureSlots::BuildCurbs(const TrackPartFeatureContext& context, std::string_view json)
{
    Engine::World& world = context.Part.GetWorld();
    detail::ForEachEntry(context, Slot, json, [&](detail::Reader& reader, int index) {
        // Used as the object's name unless the entry gives another.
        std::string name = "Curbs";
        reader.String("name", name);
        // Read before the object is created, so the component below gets finished settings. They
        // are moved into it and must not be used here afterwards.
        RoadCurbsSettings settings = ReadCurbs(reader, context, index);
        Engine::Object* curbs = world.CreateObject(name, &context.Part);
        curbs->AddComponent<Engine::MeshFilter>();
        // Vertex colours under the lit shader; one material name for every
        // part's curbs so the merge after the build draws them together.
        curbs->AddComponent<Engine::MeshRenderer>(TrackMaterials::Shared(MaterialName));
        auto& built = curbs->AddComponent<RoadCurbs>(std::move(settings));
        // A part built without a template skips sharing. Otherwise the entry index goes along with
        // the template's curb meshes, so entries of one part stay distinct.
        if (context.Template)
            built.ShareThrough(context.Template->CurbMeshes(), index);
    });
}

} // namespace CodeBase::Logic::Track
