// The race feature slots of the part format: JSON into components.
#include "track/TrackRaceFeatures.h"

#include <string>
#include <vector>

#include "engine/assets/detail/JsonRecordReader.h"
#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "track/BonusTrackCircleOfCoins.h"
#include "track/DriftZoneConfiguration.h"
#include "track/DriftZoneGate.h"
#include "track/DriftZoneMaster.h"
#include "track/PartPath.h"
#include "track/RacePartCoins.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackFeatureTemplates.h"
#include "track/TrackPartData.h"
#include "track/TrackPartFeatures.h"

namespace CodeBase::Logic::Track {

namespace {

using Engine::detail::Json;
using Engine::detail::JsonRecordReader;

// The slot's value, parsed; throws AssetError naming the part and slot.
Json ParseSlot(const TrackPartFeatureContext& context, std::string_view slot, std::string_view text)
{
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        throw Engine::AssetError(context.Data.Name, std::string(slot), error.what());
    }
}

void LogProblems(const TrackPartFeatureContext& context, const std::vector<std::string>& problems)
{
    for (const std::string& problem : problems)
        Engine::Log::Warning("Track", "part '" + context.Data.Name + "': " + problem + "; default kept");
}

// Reads every element of a top-level array slot as a record.
void ReadList(const TrackPartFeatureContext& context, std::string_view slot, std::string_view text,
    const std::function<void(JsonRecordReader&, int)>& read)
{
    const Json list = ParseSlot(context, slot, text);
    if (!list.is_array())
        throw Engine::AssetError(context.Data.Name, std::string(slot), "expected an array");
    std::vector<std::string> problems;
    const Json holder = Json{{std::string(slot), list}};
    JsonRecordReader root(holder, context.Data.Name, problems);
    int index = 0;
    root.Records(slot, [&](JsonRecordReader& element) { read(element, index++); });
    LogProblems(context, problems);
}

void ReadLook(JsonRecordReader& reader, TrackFeatureTemplates::ZoneLook& look)
{
    reader.Float("blockLength", look.BlockLength);
    reader.Bool("roadLayer", look.RoadLayer);
    reader.Float("lift", look.Lift);
    reader.Float("sliceLength", look.SliceLength);
    reader.Bool("celebrate", look.Celebrate);
}

void RequireRoad(const TrackPartFeatureContext& context, std::string_view slot)
{
    if (!context.Road)
        throw Engine::AssetError(context.Data.Name, std::string(slot), "the part has no road to put it on");
}

void BuildDriftZones(
    const TrackPartFeatureContext& context, std::string_view text, const TrackFeatureServices& services)
{
    RequireRoad(context, "driftZones");
    Engine::World& world = context.Part.GetWorld();
    ReadList(context, "driftZones", text, [&](JsonRecordReader& reader, int index) {
        TrackFeatureTemplates::ZoneLook look;
        ReadLook(reader, look);
        float from = 0.0f;
        float to = 1.0f;
        float width = 18.0f;
        std::string name = "DriftZone";
        reader.Float("from", from);
        reader.Float("to", to);
        reader.Float("width", width);
        reader.String("name", name);
        reader.Done();
        if (!(from >= 0.0f && to <= 1.0f && from < to))
            throw Engine::AssetError(context.Data.Name, "driftZones[" + std::to_string(index) + "]",
                "expected 0 <= from < to <= 1 (spline parameters of the road)");
        Engine::Object& zone = TrackFeatureTemplates::BuildDriftZone(world, &context.Part, look, &services);
        zone.SetName(name);
        auto& configuration = zone.AddComponent<DriftZoneConfiguration>();
        configuration.FromRange = from;
        configuration.ToRange = to;
        configuration.Width = width;
        configuration.SetSpline(context.Road);
    });
}

void BuildDriftZoneGates(
    const TrackPartFeatureContext& context, std::string_view text, const TrackFeatureServices& services)
{
    Engine::World& world = context.Part.GetWorld();
    Engine::Object* holder = world.CreateObject("DriftZoneGates", &context.Part);
    ReadList(context, "driftZoneGates", text, [&](JsonRecordReader& reader, int) {
        Engine::Object& gateObject = TrackFeatureTemplates::BuildDriftZoneGate(world, holder, &services);
        auto& gate = *gateObject.GetComponent<DriftZoneGate>();
        reader.Int("zone", gate.ZoneIndex);
        reader.Float("offset", gate.Offset);
        reader.Float("sideOffset", gate.SideOffset);
        reader.Float("widthScale", gate.WidthScale);
        reader.Done();
    });
}

void BuildAutoDriftZones(
    const TrackPartFeatureContext& context, std::string_view text, const TrackFeatureServices& services)
{
    const Json slot = ParseSlot(context, "autoDriftZones", text);
    if (slot.is_boolean() && !slot.get<bool>())
        return; // switched off
    if (!slot.is_object() && !slot.is_boolean())
        throw Engine::AssetError(context.Data.Name, "autoDriftZones", "expected an object, true or false");
    RequireRoad(context, "autoDriftZones");
    std::vector<std::string> problems;
    const Json settings = slot.is_object() ? slot : Json::object();
    JsonRecordReader reader(settings, context.Data.Name + ": autoDriftZones", problems);
    TrackFeatureTemplates::ZoneLook look;
    ReadLook(reader, look);
    reader.Done();
    LogProblems(context, problems);
    context.Part.AddComponent<DriftZoneMaster>().Setup(
        TrackFeatureTemplates::DriftZone(look, &services), services.ScoreKeeper);
}

void ReadRing(JsonRecordReader& reader, BonusTrackCircleOfCoins::Ring& ring)
{
    reader.Float("radius", ring.Radius);
    reader.Int("count", ring.Count);
    reader.Float("radiusShift", ring.RadiusShift);
    reader.Int("layers", ring.Layers);
}

constexpr int MaxRingItems = 2000; // coins or cones of one ring object

void BuildCoins(const TrackPartFeatureContext& context, std::string_view text, const TrackFeatureServices& services)
{
    const Json slot = ParseSlot(context, "coins", text);
    if (!slot.is_object())
        throw Engine::AssetError(context.Data.Name, "coins", "expected an object");
    std::vector<std::string> problems;
    JsonRecordReader reader(slot, context.Data.Name + ": coins", problems);
    reader.Record("run", [&](JsonRecordReader& run) {
        RequireRoad(context, "coins.run");
        std::vector<float> spawns;
        if (const Json* list = run.Raw("spawns")) {
            if (!list->is_array())
                throw Engine::AssetError(context.Data.Name, "coins.run.spawns", "expected metres along the road");
            for (const Json& d : *list) {
                if (!d.is_number())
                    throw Engine::AssetError(context.Data.Name, "coins.run.spawns", "expected metres along the road");
                spawns.push_back(d.get<float>());
            }
        }
        bool loop = false;
        run.Bool("loop", loop);
        if (const std::optional<std::string> fault = RacePartCoins::CheckFits(*context.Road, spawns))
            throw Engine::AssetError(context.Data.Name, "coins.run", *fault);
        auto& coins = context.Part.AddComponent<RacePartCoins>();
        coins.SetRoadSpline(context.Road);
        coins.SetSpawnDistances(std::move(spawns));
        coins.SetLoop(loop);
    });
    int index = 0;
    reader.Records("rings", [&](JsonRecordReader& ringReader) {
        Engine::Object* ringObject = context.Part.GetWorld().CreateObject("CircleOfCoins", &context.Part);
        auto& ring = ringObject->AddComponent<BonusTrackCircleOfCoins>();
        ReadRing(ringReader, ring.Coins);
        ringReader.Record("cones", [&](JsonRecordReader& cones) {
            ring.UseCones = true;
            ReadRing(cones, ring.Cones);
        });
        float at = -1.0f;
        Engine::Vector3 offset = Engine::Vector3::Zero();
        ringReader.Float("at", at);
        if (const Json* value = ringReader.Raw("offset")) {
            if (!value->is_array() || value->size() != 3 || !(*value)[0].is_number() || !(*value)[1].is_number()
                || !(*value)[2].is_number())
                throw Engine::AssetError(context.Data.Name, "coins.rings[" + std::to_string(index) + "].offset",
                    "expected [right, up, forward] metres");
            offset = Engine::Vector3((*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>());
        }
        ringReader.Done();
        for (const BonusTrackCircleOfCoins::Ring* r : {&ring.Coins, &ring.Cones}) {
            if (r->Count < 0 || r->Layers < 0 || static_cast<long long>(r->Count) * r->Layers > MaxRingItems)
                throw Engine::AssetError(context.Data.Name, "coins.rings[" + std::to_string(index) + "]",
                    "expected a count and layers of at most " + std::to_string(MaxRingItems) + " items");
        }
        if (at >= 0.0f && context.Road) {
            const double t = context.Road->Travel(0.0, at);
            const Engine::SplineSample sample = context.Road->Evaluate(t);
            const Engine::Quaternion frame = Engine::Quaternion::LookRotation(sample.forward, sample.up);
            ringObject->GetTransform().SetLocalPositionAndRotation(sample.position + frame * offset, frame);
        } else {
            ringObject->GetTransform().SetLocalPosition(offset);
        }
        ring.SetTemplates(services.RingCoin ? services.RingCoin : services.Coin, services.Cone);
        ++index;
    });
    reader.Done();
    LogProblems(context, problems);
}

} // namespace

void TrackRaceFeatures::Register(TrackPartFeatures& features, const TrackFeatureServices& services)
{
    const TrackFeatureServices* s = &services;
    features.Register(
        "driftZones", [s](const TrackPartFeatureContext& c, std::string_view json) { BuildDriftZones(c, json, *s); });
    features.Register("driftZoneGates",
        [s](const TrackPartFeatureContext& c, std::string_view json) { BuildDriftZoneGates(c, json, *s); });
    features.Register("autoDriftZones",
        [s](const TrackPartFeatureContext& c, std::string_view json) { BuildAutoDriftZones(c, json, *s); });
    features.Register(
        "coins", [s](const TrackPartFeatureContext& c, std::string_view json) { BuildCoins(c, json, *s); });
}

void TrackRaceFeatures::CreateDriftZones(Engine::Object& part, float roadWidth)
{
    const std::vector<DriftZoneConfiguration*> zones = part.GetComponentsInChildren<DriftZoneConfiguration>(true);
    for (DriftZoneConfiguration* zone : zones)
        zone->Initialize(roadWidth);
    for (DriftZoneGate* gate : part.GetComponentsInChildren<DriftZoneGate>(true)) {
        if (!gate->Zone() && gate->ZoneIndex >= 0 && gate->ZoneIndex < static_cast<int>(zones.size()))
            gate->SetZone(zones[static_cast<std::size_t>(gate->ZoneIndex)]);
        gate->Initialize(roadWidth);
    }
    if (auto* master = part.GetComponent<IDriftZoneMaster>())
        master->Create(roadWidth);
}

void TrackRaceFeatures::TryAddCoins(Engine::Object& part, const TrackFeatureServices& services)
{
    auto* coins = part.GetComponent<RacePartCoins>();
    if (!coins || !services.Random)
        return;
    coins->SetPartPath(part.GetComponent<PartPath>());
    coins->SetPrefab(services.Coin).Create(*services.Random, services.Difficulty());
}

} // namespace CodeBase::Logic::Track
