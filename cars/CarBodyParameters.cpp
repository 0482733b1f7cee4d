/*
 * Turns JSON text into a list of car body records ready for mesh building. A record starts from
 * the struct's defaults, takes the fields the JSON supplies and passes through Sanitized before it
 * joins the list. A bad root ends the read with an empty list, a bad model id drops one record,
 * and a bad field costs just a warning. Sanitized works from top to bottom, because many of its
 * limits are computed from values it has already clamped.
 */
#include "cars/CarBodyParameters.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/detail/JsonRecordReader.h"
#include "engine/base/Log.h"

namespace CodeBase::Cars::Core {

namespace {

using Engine::detail::Json;
using Engine::detail::JsonRecordReader;
constexpr std::string_view LogTag = "Car Bodies";

// The text must equal a known id's name exactly. On failure `id` is left untouched, so the caller
// has to test the result, or the default model would pass for the one asked for.
bool ReadModelId(const Json& value, Data::CarModelId& id)
{
    if (!value.is_string())
        return false;
    for (Data::CarModelId candidate : Data::AllCarModelIds) {
        if (ToString(candidate) == value.get_ref<const std::string&>()) {
            id = candidate;
            return true;
        }
    }
    return false;
}

// Infinity of either sign and NaN go to `min`; clamp alone would let NaN through, since it
// compares false with both limits. `min` must not exceed `max`, or std::clamp is undefined.
float Keep(float value, float min, float max)
{
    return std::isfinite(value) ? std::clamp(value, min, max) : min;
}

} // namespace

CarBodyParameters CarBodyParameters::Sanitized() const
{
    CarBodyParameters p = *this;
    // The lengthwise limits below hang on this value. With the other defaults, a Length of -3
    // becomes 1.2, which cuts BonnetLength from 1.3 to 0.72, BootLength from 0.9 to 0.08 and
    // RoofLength from 1.25 to about 0.4.
    p.Length = Keep(p.Length, 1.2f, 12.0f);
    p.Width = Keep(p.Width, 0.4f, 3.5f);
    p.RideHeight = Keep(p.RideHeight, 0.02f, 1.0f);
    p.BeltHeight = Keep(p.BeltHeight, p.RideHeight + 0.1f, 3.0f);
    p.NoseHeight = Keep(p.NoseHeight, p.RideHeight + 0.08f, p.BeltHeight + 0.3f);
    p.TailHeight = Keep(p.TailHeight, p.RideHeight + 0.08f, p.BeltHeight + 0.6f);
    p.BonnetLength = Keep(p.BonnetLength, 0.1f, p.Length * 0.6f);
    // The bonnet takes at most 60% of Length, so this limit stays positive even for the shortest
    // body. The 0.4 held back keeps the upper limit of RoofLength above its lower one.
    p.BootLength = Keep(p.BootLength, 0.0f, p.Length - p.BonnetLength - 0.4f);
    p.NoseTaper = Keep(p.NoseTaper, 0.0f, p.Width * 0.3f);
    p.TailTaper = Keep(p.TailTaper, 0.0f, p.Width * 0.3f);
    p.RoofHeight = Keep(p.RoofHeight, p.BeltHeight + 0.1f, 4.0f);
    p.RoofLength = Keep(p.RoofLength, 0.1f, p.Length - p.BonnetLength - p.BootLength);
    p.RoofOffset = Keep(p.RoofOffset, -p.Length * 0.25f, p.Length * 0.25f);
    p.CabinInset = Keep(p.CabinInset, 0.0f, p.Width * 0.35f);
    p.WheelBase = Keep(p.WheelBase, 0.5f, p.Length);
    p.Track = Keep(p.Track, 0.0f, p.Width + 0.4f);
    p.WheelRadius = Keep(p.WheelRadius, 0.12f, 1.2f);
    p.WheelWidth = Keep(p.WheelWidth, 0.05f, 0.8f);
    p.AxleOffset = Keep(p.AxleOffset, -p.Length * 0.25f, p.Length * 0.25f);
    p.RimSpokes = std::clamp(p.RimSpokes, 0, 12);
    p.KitWheelOffset = Keep(p.KitWheelOffset, 0.0f, 0.15f);
    return p;
}

std::vector<CarBodyParameters> ReadCarBodies(std::string_view jsonText, std::string_view where)
{
    std::vector<CarBodyParameters> bodies;
    const Json root = Engine::detail::ParseDocument(jsonText);
    if (root.is_discarded() || !root.is_object() || !root.contains("Models") || !root["Models"].is_array()) {
        Engine::Log::Error(LogTag, std::string(where) + ": expected {\"Models\": [...]}; no car bodies read");
        return bodies;
    }
    int index = 0;
    for (const Json& entry : root["Models"]) {
        // The index also counts records that are left out, so a log line gives the record's real
        // place in the array.
        const std::string at = std::string(where) + ".Models[" + std::to_string(index++) + "]";
        CarBodyParameters body;
        if (!entry.is_object() || !entry.contains("Model") || !ReadModelId(entry["Model"], body.Model)) {
            Engine::Log::Error(LogTag, at + ": no known \"Model\"; the record is left out");
            continue;
        }
        std::vector<std::string> problems;
        JsonRecordReader f(entry, at, problems);
        f.Raw("Model");
        f.Bool("IsBike", body.IsBike);
        f.Bool("UniqueModel", body.UniqueModel);
        f.Color("BodyColor", body.BodyColor);
        f.Bool("RoofLights", body.RoofLights);
        f.Float("Length", body.Length);
        f.Float("Width", body.Width);
        f.Float("RideHeight", body.RideHeight);
        f.Float("BeltHeight", body.BeltHeight);
        f.Float("NoseHeight", body.NoseHeight);
        f.Float("TailHeight", body.TailHeight);
        f.Float("BonnetLength", body.BonnetLength);
        f.Float("BootLength", body.BootLength);
        f.Float("NoseTaper", body.NoseTaper);
        f.Float("TailTaper", body.TailTaper);
        f.Float("RoofHeight", body.RoofHeight);
        f.Float("RoofLength", body.RoofLength);
        f.Float("RoofOffset", body.RoofOffset);
        f.Float("CabinInset", body.CabinInset);
        f.Bool("OpenTop", body.OpenTop);
        f.Bool("PickupBed", body.PickupBed);
        f.Float("WheelBase", body.WheelBase);
        f.Float("Track", body.Track);
        f.Float("WheelRadius", body.WheelRadius);
        f.Float("WheelWidth", body.WheelWidth);
        f.Float("AxleOffset", body.AxleOffset);
        f.Int("RimSpokes", body.RimSpokes);
        f.Float("KitWheelOffset", body.KitWheelOffset);
        f.String("StockSpoiler", body.StockSpoiler);
        f.Color("GlassColor", body.GlassColor);
        f.Color("TrimColor", body.TrimColor);
        f.Color("HeadlightColor", body.HeadlightColor);
        f.Color("TaillightColor", body.TaillightColor);
        f.Color("RiderColor", body.RiderColor);
        f.Color("HelmetColor", body.HelmetColor);
        f.String("BikeStyle", body.BikeStyle);
        f.Done();
        for (const std::string& problem : problems)
            Engine::Log::Warning(LogTag, problem + "; the default is kept");
        // Limits applied here are not logged, unlike the problems above. Two records for one model
        // are both kept, in file order.
        bodies.push_back(body.Sanitized());
    }
    return bodies;
}

} // namespace CodeBase::Cars::Core
