// The "scenery" slot: decorative models beside a part's road, one model per
// entry ("lamps", "containers", "towers", "billboard", "trees"), merged into
// one mesh each and drawn with the whole track's scenery after the merge. Positions are in
// the road's frame: `at` (or `from`..`to` every `every` metres) along the
// road, `side` (-1 left, +1 right, 0 both) and `offset` metres out from the
// road's edge (negative: over the road). RoadScenery builds them, and again
// for the width the road gets on the track.

#include "engine/scene/World.h"
#include "track/RoadScenery.h"
#include "track/TrackFeatureSlots.h"
#include "track/TrackPartData.h"
#include "track/TrackPartFeatures.h"
#include "track/detail/FeatureSlotReader.h"

namespace CodeBase::Logic::Track {

namespace {

constexpr std::string_view Slot = "scenery";

} // namespace

void TrackFeatureSlots::BuildScenery(const TrackPartFeatureContext& context, std::string_view json)
{
    Engine::World& world = context.Part.GetWorld();
    const float roadWidth = context.Data.Road ? context.Data.Road->Width : 20.0f;
    std::vector<SceneryEntry> entries;
    detail::ForEachEntry(context, Slot, json, [&](detail::Reader& r, int index) {
        SceneryEntry e;
        r.String("kind", e.kind);
        r.Float("at", e.at);
        r.Float("from", e.from);
        r.Float("to", e.to);
        r.Float("every", e.every);
        r.Float("side", e.side);
        r.Float("offset", e.offset);
        r.Float("height", e.height);
        r.Int("count", e.count);
        r.Colors("colors", e.colors);
        r.String("material", e.material);
        e.every = detail::Clamped(context, Slot, index, "every", e.every, 1.0f, 10000.0f);
        e.offset = detail::Clamped(context, Slot, index, "offset", e.offset, -100.0f, 1000.0f);
        e.height = detail::Clamped(context, Slot, index, "height", e.height, 0.0f, 1000.0f);
        if (!context.Road) {
            detail::Warn(context, Slot, index, "the part has no road; the scenery is left out");
            return;
        }
        if (!RoadScenery::IsKind(e.kind)) {
            detail::Warn(context, Slot, index, "'" + e.kind + "' is not a kind of scenery; left out");
            return;
        }
        entries.push_back(std::move(e));
    });
    if (entries.empty())
        return;
    // Merged with the track after the build.
    Engine::Object* holder = world.CreateObject("Scenery", &context.Part);
    holder->AddComponent<RoadScenery>().Set(context.Road, std::move(entries), roadWidth, context.Template);
}

} // namespace CodeBase::Logic::Track
