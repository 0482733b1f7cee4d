// The "ramps" slot: one JumpRamp object under the part per entry, with its
// boost trigger as a child.

#include <array>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "track/JumpRamp.h"
#include "track/TrackFeatureSlots.h"
#include "track/TrackLayers.h"
#include "track/TrackMaterials.h"
#include "track/TrackPartFeatures.h"
#include "track/detail/FeatureSlotReader.h"

namespace CodeBase::Logic::Track {

// Anything other than Posts reads as Zigzag, so a truss added to the enum would be reported under
// that name until it gets its own case here.
const char* ToString(RampTruss truss)
{
    return truss == RampTruss::Posts ? "Posts" : "Zigzag";
}

const char* ToString(RampArrowMotion motion)
{
    switch (motion) {
    case RampArrowMotion::Off: return "Off";
    case RampArrowMotion::Run: return "Run";
    // Flow breaks out of the switch instead of returning, so the return below serves both Flow and
    // a value outside the enum, and no path leaves without a string.
    case RampArrowMotion::Flow: break;
    }
    return "Flow";
}

namespace {

// Entries are read and warnings are raised under this one name, so a message points at the section
// the author wrote.
constexpr std::string_view Slot = "ramps";
// These arrays are the choices handed to the reader in ReadFrame and ReadMarkings; a new enum
// value has to be listed here as well as in ToString.
constexpr std::array<RampTruss, 2> Trusses{RampTruss::Posts, RampTruss::Zigzag};
constexpr std::array<RampArrowMotion, 3> Motions{RampArrowMotion::Off, RampArrowMotion::Flow, RampArrowMotion::Run};
// Upper limits for length and height; the lower ones come from JumpRampSettings.
constexpr float MaxLength = 200.0f; // metres
constexpr float MaxHeight = 50.0f; // metres
constexpr const char* BoostTag = "ramp_boost";
constexpr const char* RoadTag = "road";

// Fills the caller's markings in place with the numbers as authored. Limits such as the highest
// stripe count are applied afterwards in ValidRamp, so nothing should be built from these values
// before that.
void ReadMarkings(detail::Reader& r, RampMarkings& m)
{
    r.Color("deckColor", m.DeckColor);
    r.Int("stripes", m.Stripes);
    r.Float("stripeWidth", m.StripeWidth);
    r.Float("stripeRaise", m.StripeRaise);
    r.Color("stripeColor", m.StripeColor);
    r.Color("stripeAltColor", m.StripeAltColor);
    r.Int("arrows", m.Arrows);
    r.Float("arrowLength", m.ArrowLength);
    r.Float("arrowWidth", m.ArrowWidth);
    r.Float("arrowThickness", m.ArrowThickness);
    r.Float("arrowSpacing", m.ArrowSpacing);
    r.Color("arrowColor", m.ArrowColor);
    r.Enum("motion", m.Motion, Motions);
    r.Float("speed", m.Speed);
    r.Float("dim", m.Dim);
}

// Works on the frame as ReadMarkings does on the markings: raw values go in here, and ValidRamp
// bounds beam width, sections, slant and deck thickness later.
void ReadFrame(detail::Reader& r, RampFrame& f)
{
    r.Color("color", f.Color);
    r.Color("undersideColor", f.UndersideColor);
    r.Float("beamWidth", f.BeamWidth);
    r.Enum("truss", f.Truss, Trusses);
    r.Int("sections", f.Sections);
    r.Float("backSlant", f.BackSlant);
    r.Float("deckThickness", f.DeckThickness);
}

} // namespace

// Holds every authored number inside the limits the ramp is built for, so no
// division by a zero count or a reversed span ever reaches a collider.
static JumpRampSettings ValidRamp(const TrackPartFeatureContext& context, int index, JumpRampSettings s)
{
    // Binds the context, slot and entry index, so a call below gives only the field and its
    // limits. The field text follows the path in the entry, such as "span[1]" or "frame.sections".
    const auto clampF = [&](std::string_view field, float value, float min, float max) {
        return detail::Clamped(context, Slot, index, field, value, min, max);
    };
    const auto clampI = [&](std::string_view field, int value, int min, int max) {
        return detail::Clamped(context, Slot, index, field, value, min, max);
    };
    s.Distance = clampF("distance", s.Distance, 0.0f, 100000.0f);
    s.Span.x = clampF("span[0]", s.Span.x, 0.0f, 1.0f);
    s.Span.y = clampF("span[1]", s.Span.y, 0.0f, 1.0f);
    // Compared after both edges are clamped: an authored 1.4 to 0.3 first becomes 1 to 0.3, then
    // 0.3 to 1.
    if (s.Span.x > s.Span.y) {
        detail::Warn(context, Slot, index, "span runs right to left; its edges are swapped");
        std::swap(s.Span.x, s.Span.y);
    }
    s.Length = clampF("length", s.Length, JumpRampSettings::MinLength, MaxLength);
    s.Height = clampF("height", s.Height, JumpRampSettings::MinHeight, MaxHeight);
    s.Segments = clampI("segments", s.Segments, JumpRampSettings::MinSegments, JumpRampSettings::MaxSegments);
    // Must follow the length clamp, because its limit is the corrected length: a length of 300
    // with a lip of 250 ends as 200 and 200.
    s.LipDepth = clampF("lipDepth", s.LipDepth, 0.0f, s.Length);
    RampMarkings& m = s.Markings;
    // Zero is a valid number of stripes or arrows and leaves them out, whereas segments and frame
    // sections start at a named minimum.
    m.Stripes = clampI("markings.stripes", m.Stripes, 0, RampMarkings::MaxStripes);
    m.StripeWidth = clampF("markings.stripeWidth", m.StripeWidth, RampMarkings::MinSize, 10.0f);
    m.StripeRaise = clampF("markings.stripeRaise", m.StripeRaise, 0.0f, RampMarkings::MaxStripeRaise);
    m.Arrows = clampI("markings.arrows", m.Arrows, 0, RampMarkings::MaxArrows);
    RampFrame& f = s.Frame;
    f.BeamWidth = clampF("frame.beamWidth", f.BeamWidth, RampFrame::MinBeamWidth, 5.0f);
    f.Sections = clampI("frame.sections", f.Sections, RampFrame::MinSections, RampFrame::MaxSections);
    f.BackSlant = clampF("frame.backSlant", f.BackSlant, 0.0f, RampFrame::MaxBackSlant);
    f.DeckThickness = clampF("frame.deckThickness", f.DeckThickness, 0.0f, 5.0f);
    return s;
}

void TrackFeatureSlots::BuildRamps(const TrackPartFeatureContext& context, std::string_view json)
{
    Engine::World& world = context.Part.GetWorld();
    detail::ForEachEntry(context, Slot, json, [&](detail::Reader& r, int index) {
        // Fresh settings for each entry, so a value authored for one ramp can't carry over to the
        // next.
        JumpRampSettings s;
        std::string name = "JumpRamp";
        r.String("name", name);
        r.Float("distance", s.Distance);
        detail::ReadVector2(r, "span", s.Span);
        r.Bool("followCurve", s.FollowCurve);
        r.Float("length", s.Length);
        r.Float("height", s.Height);
        r.Curve("profile", s.Profile);
        r.Int("segments", s.Segments);
        r.Float("lipDepth", s.LipDepth);
        r.Bool("boost", s.Boost);
        r.Record("markings", [&s](detail::Reader& m) { ReadMarkings(m, s.Markings); });
        r.Record("frame", [&s](detail::Reader& f) { ReadFrame(f, s.Frame); });
        // An empty curve has no rise to follow, so it is replaced before the settings go any
        // further.
        if (s.Profile.Length() == 0) {
            detail::Warn(context, Slot, index, "profile has no keys; the default rise is used");
            s.Profile = JumpRampShape::DefaultProfile();
        }
        // Runs once the whole entry is read, since some limits depend on two fields: the lip on
        // the length, and the span edges on each other.
        s = ValidRamp(context, index, std::move(s));

        Engine::Object* ramp = world.CreateObject(name, &context.Part);
        // The ramp carries the road's tag and layer, so code that selects by either one finds it
        // along with the road.
        ramp->SetTag(RoadTag);
        ramp->SetLayer(TrackLayers::Road);
        ramp->AddComponent<Engine::MeshFilter>();
        auto deck = TrackMaterials::Shared("JumpRampDeck", "Skyport/RampDeck");
        auto frame = TrackMaterials::Shared("JumpRampFrame");
        // The order is the material slot order: deck in slot 0, frame in slot 1. Swapping them
        // would swap the looks of the two parts of the mesh.
        ramp->AddComponent<Engine::MeshRenderer>().SetSharedMaterials({deck, frame});
        ramp->AddComponent<Engine::MeshCollider>();

        // The child and its trigger are made whether or not the entry asks for a boost; the flag
        // itself travels to JumpRamp in the settings.
        Engine::Object* boost = world.CreateObject("Boost", ramp);
        boost->SetTag(BoostTag);
        auto& trigger = boost->AddComponent<Engine::BoxCollider>();
        trigger.SetIsTrigger(true);
        // Added last, when the filter, renderer, collider and trigger already exist. The settings
        // are moved out here, so s must not be read after this line.
        ramp->AddComponent<JumpRamp>(std::move(s)).SetBoostTrigger(&trigger);
    });
}

} // namespace CodeBase::Logic::Track
