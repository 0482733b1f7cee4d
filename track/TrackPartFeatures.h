#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/SceneFwd.h"
#include "engine/spline/SplineFwd.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// What a feature builder gets to work on: the part's root and its splines as
// the template has just made them (inside the template's instantiation, so
// no component has woken yet; every spline is rebuilt when the part is
// placed, and the builder's width fitting runs after that).
//
// Splines by name: "Road" (the road, what the surface lies on), "Path" (on a
// start part with a gate: the road from the gate on, which the track path
// follows) and every spline the part authors under "splines" ("Deck",
// "EdgeLines", a drift-zone strip, ...). Template gives the part's data in
// its own space (LocalRoad, LocalPath, RoadPointAt for coin spawns authored
// in metres).
struct TrackPartFeatureContext {
    using SplineMap = std::map<std::string, Engine::Spline*>;
    static inline const SplineMap NoSplines{};

    Engine::Object& Part;
    Engine::Spline* Road = nullptr; // null for a part without a road
    Engine::SplineBlockGenerator* Surface = nullptr;
    const TrackPartData& Data;
    // A context made by hand (a test's) may leave the last two out.
    const SplineMap& Splines = NoSplines;
    const TrackPartTemplate* Template = nullptr;

    // The named spline, or null.
    Engine::Spline* SplineNamed(std::string_view name) const
    {
        const auto it = Splines.find(std::string(name));
        return it == Splines.end() ? nullptr : it->second;
    }
};

// Builders for the feature slots of the part format ("driftZones", "coins",
// "curbs", "props", ...), registered by the code that owns each feature. When
// a part is instantiated, every slot the part fills and a builder is
// registered for is handed to that builder with the slot's JSON text; it adds
// its objects and components under the part. A builder may throw
// Engine::AssetError for a malformed slot: the part then fails to build.
class TrackPartFeatures {
public:
    using Builder = std::function<void(const TrackPartFeatureContext& context, std::string_view json)>;

    // Throws std::logic_error when the slot already has a builder or is not a
    // slot of the part format.
    void Register(std::string slot, Builder builder);
    bool Has(std::string_view slot) const { return _builders.find(slot) != _builders.end(); }
    // The builder of a slot, or null.
    const Builder* Find(std::string_view slot) const;

private:
    std::map<std::string, Builder, std::less<>> _builders;
};

} // namespace CodeBase::Logic::Track
