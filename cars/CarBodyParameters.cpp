#include "cars/CarBodyParameters.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace CodeBase::Cars::Core {

namespace {

using Json = nlohmann::json;
constexpr std::string_view LogTag = "Car Bodies";

class FieldReader {
public:
    FieldReader(const Json& object, std::string where)
        : _object(object)
        , _where(std::move(where))
    {
    }

    void Float(const char* name, float& target)
    {
        if (const Json* value = Find(name)) {
            if (value->is_number())
                target = value->get<float>();
            else
                Problem(name, "expected a number");
        }
    }
    void Int(const char* name, int& target)
    {
        if (const Json* value = Find(name)) {
            if (value->is_number_integer())
                target = value->get<int>();
            else
                Problem(name, "expected a whole number");
        }
    }
    void Bool(const char* name, bool& target)
    {
        if (const Json* value = Find(name)) {
            if (value->is_boolean())
                target = value->get<bool>();
            else
                Problem(name, "expected true or false");
        }
    }
    void String(const char* name, std::string& target)
    {
        if (const Json* value = Find(name)) {
            if (value->is_string())
                target = value->get<std::string>();
            else
                Problem(name, "expected a text");
        }
    }
    // "#RRGGBB"
    void Color(const char* name, Engine::Color& target)
    {
        const Json* value = Find(name);
        if (!value)
            return;
        if (!value->is_string() || value->get_ref<const std::string&>().size() != 7
            || value->get_ref<const std::string&>()[0] != '#') {
            Problem(name, "expected \"#RRGGBB\"");
            return;
        }
        const std::string& text = value->get_ref<const std::string&>();
        unsigned rgb = 0;
        for (std::size_t i = 1; i < text.size(); ++i) {
            const char c = text[i];
            unsigned digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else {
                Problem(name, "expected \"#RRGGBB\"");
                return;
            }
            rgb = rgb * 16 + digit;
        }
        target = {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
    }

private:
    const Json* Find(const char* name) const
    {
        const auto found = _object.find(name);
        return found == _object.end() ? nullptr : &*found;
    }
    void Problem(const char* name, const char* what) const
    {
        Engine::Log::Warning(LogTag, _where + "." + name + ": " + what + "; the default is kept");
    }

    const Json& _object;
    std::string _where;
};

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

float Keep(float value, float min, float max)
{
    return std::isfinite(value) ? std::clamp(value, min, max) : min;
}

} // namespace

CarBodyParameters CarBodyParameters::Sanitized() const
{
    CarBodyParameters p = *this;
    p.Length = Keep(p.Length, 1.2f, 12.0f);
    p.Width = Keep(p.Width, 0.4f, 3.5f);
    p.RideHeight = Keep(p.RideHeight, 0.02f, 1.0f);
    p.BeltHeight = Keep(p.BeltHeight, p.RideHeight + 0.1f, 3.0f);
    p.NoseHeight = Keep(p.NoseHeight, p.RideHeight + 0.08f, p.BeltHeight + 0.3f);
    p.TailHeight = Keep(p.TailHeight, p.RideHeight + 0.08f, p.BeltHeight + 0.6f);
    p.BonnetLength = Keep(p.BonnetLength, 0.1f, p.Length * 0.6f);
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
    const Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("Models") || !root["Models"].is_array()) {
        Engine::Log::Error(LogTag, std::string(where) + ": expected {\"Models\": [...]}; no car bodies read");
        return bodies;
    }
    int index = 0;
    for (const Json& entry : root["Models"]) {
        const std::string at = std::string(where) + ".Models[" + std::to_string(index++) + "]";
        CarBodyParameters body;
        if (!entry.is_object() || !entry.contains("Model") || !ReadModelId(entry["Model"], body.Model)) {
            Engine::Log::Error(LogTag, at + ": no known \"Model\"; the record is left out");
            continue;
        }
        FieldReader f(entry, at);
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
        bodies.push_back(body.Sanitized());
    }
    return bodies;
}

} // namespace CodeBase::Cars::Core
