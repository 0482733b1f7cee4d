/*
 * Turns a JSON record into settings and the settings into a tree of scenery objects. Read starts
 * from the defaults, lets the small reader functions overwrite what the record names, logs the
 * problems found and then fills in the values that are derived rather than read. Parse wraps the
 * result in a template. Build only reads the stored data: it paints the textures, makes the
 * materials and components, and hands pointers to the layers to one SkyEnvironment on the root.
 */
#include "trials/SkyEnvironmentTemplate.h"

#include <cmath>

#include "engine/assets/detail/JsonRecordReader.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "track/TrackLayers.h"
#include "trials/PillarAppearance.h"
#include "trials/SkyEnvironment.h"
#include "trials/SkyTextures.h"

namespace CodeBase::Logic::Trials {

namespace {

using Reader = Engine::detail::JsonRecordReader;

constexpr int AtlasCellSize = 128;
constexpr int NoiseSize = 128;

// Each call names a field, the member it fills and, where given, the allowed range; a field left
// out keeps the member's default. The largest atlas is 16 by 16, or 256 cells, which is why the
// first cell can be at most 255.
void ReadStyle(Reader& r, SpriteCloudStyle& style)
{
    r.Int("columns", style.Columns, 1, 16);
    r.Int("rows", style.Rows, 1, 16);
    r.Int("firstCell", style.FirstCell, 0, 255);
    r.Int("cellCount", style.CellCount, 1, 256);
    r.Float("size", style.Size, 0.01f, 100.0f);
}

void ReadField(Reader& r, SkyEnvironmentData::Field& field)
{
    CloudField::Settings& s = field.Settings;
    r.Int("count", s.Count, 0, 10000);
    r.Float("areaSize", s.AreaSize, 1.0f, 100000.0f);
    r.Float("minDepth", s.MinDepth);
    r.Float("maxDepth", s.MaxDepth);
    r.Float("minScale", s.MinScale);
    r.Float("maxScale", s.MaxScale);
    r.Float("minHeightScale", s.MinHeightScale);
    r.Float("maxHeightScale", s.MaxHeightScale);
    r.Float("windX", s.Wind.x);
    // Wind is a flat vector, so its y holds the drift along the world's z.
    r.Float("windZ", s.Wind.y);
    // Equal settings with an equal seed give the same clouds, vertex for vertex.
    r.Int("seed", s.Seed);
    r.Color("color", field.Color);
}

void ReadDistant(Reader& r, DistantClouds::Settings& s)
{
    // An upper limit: clouds that find no spot clear of the track are left out.
    r.Int("count", s.Count, 0, 10000);
    r.Float("clearance", s.Clearance);
    r.Float("radius", s.Radius, 0.0f, 100000.0f);
    r.Float("minHeight", s.MinHeight);
    r.Float("maxHeight", s.MaxHeight);
    r.Float("minScale", s.MinScale);
    r.Float("maxScale", s.MaxScale);
    r.Float("minHeightScale", s.MinHeightScale);
    r.Float("maxHeightScale", s.MaxHeightScale);
    r.Float("fadeStart", s.FadeStart);
    r.Float("fadeEnd", s.FadeEnd);
    r.Int("seed", s.Seed);
}

void ReadGround(Reader& r, SkyEnvironmentData::Ground& ground)
{
    ReliefGround::Settings& s = ground.Settings;
    r.Float("depth", s.Depth);
    r.Float("spacing", s.Spacing, 5.0f, 10000.0f);
    r.Float("margin", s.Margin, 0.0f, 100000.0f);
    r.Float("extent", s.Extent, 0.0f, 100000.0f);
    // Each outer ring of the grid is this many times as wide as the one before: at 1.2, a ring of
    // 72 m is followed by one of 86.4 m. The lower limit of 1 keeps rings from shrinking outwards.
    r.Float("growth", s.Growth, 1.0f, 10.0f);
    r.Float("maskSize", s.Map.MaskSize, 1.0f, 1000000.0f);
    r.Float("lowland", s.Map.Lowland);
    r.Float("highland", s.Map.Highland);
    r.Float("blend", s.Map.Blend, 0.0f, 1.0f);
    r.Float("tileSize", s.Map.TileSize, 1.0f, 1000000.0f);
    r.Float("suburbRelief", s.Map.Suburb.Relief);
    r.Float("farmsRelief", s.Map.Farms.Relief);
    r.Float("hillsRelief", s.Map.Hills.Relief);
    // The seeds stay plain numbers here; Build turns them into the mask and height textures.
    r.Int("maskSeed", ground.MaskSeed);
    r.Int("heightSeed", ground.HeightSeed);
}

// The road mask is not read from the record: Read sets it afterwards from the track's layers. The
// lower limits above zero on thickness, widths and leg segments keep a record from asking for a
// pillar without any body.
void ReadPillars(Reader& r, SkyEnvironmentData& data)
{
    PillarStyle& s = data.PillarLayout;
    PillarShape& shape = s.Shape;
    r.Color("color", data.PillarColor);
    r.Color("stripeColor", data.StripeColor);
    r.Float("spacing", s.Spacing, 10.0f, 10000.0f);
    r.Float("search", s.Search, 0.0f, 1000.0f);
    r.Float("searchStep", s.SearchStep, 0.5f, 1000.0f);
    r.Float("edgeMargin", s.EdgeMargin, 0.0f, 1000.0f);
    r.Float("clearance", s.Clearance, 0.0f, 100.0f);
    r.Float("ownRoadGap", s.OwnRoadGap, 0.0f, 10000.0f);
    r.Float("maxSlope", s.MaxSlope, 0.0f, 10.0f);
    r.Float("maxTurn", s.MaxTurn, 0.0f, 180.0f);
    r.Float("topInset", s.TopInset, 0.0f, 10.0f);
    r.Float("thickness", shape.Thickness, 0.1f, 100.0f);
    r.Float("trunkWidth", shape.TrunkWidth, 0.1f, 100.0f);
    r.Float("legWidth", shape.LegWidth, 0.1f, 100.0f);
    r.Float("span", shape.Span, 0.0f, 1000.0f);
    r.Float("forkDepth", shape.ForkDepth, 0.0f, 1000.0f);
    r.Float("bend", shape.Bend, 0.0f, 1.0f);
    r.Int("legSegments", shape.LegSegments, 1, 64);
    r.Float("capitalWidth", shape.CapitalWidth, 0.1f, 100.0f);
    r.Float("capitalDepth", shape.CapitalDepth, 0.0f, 1000.0f);
    r.Float("chamfer", shape.Chamfer, 0.0f, 100.0f);
    r.Float("length", shape.Length, 1.0f, 10000.0f);
}

// A sphere of latitude rings: only its directions matter to the dome shader.
std::shared_ptr<Engine::Mesh> DomeMesh()
{
    constexpr int Rings = 16;
    constexpr int Segments = 24;
    constexpr float Radius = 5000.0f; // big enough that culling never drops it
    std::vector<Engine::Vector3> vertices;
    for (int i = 0; i <= Rings; ++i) {
        const float theta = 3.14159265f * static_cast<float>(i) / Rings;
        // Runs to Segments inclusive: the last column repeats the first one's position, which
        // closes the sphere and gives 25 vertices per ring, 425 in all.
        for (int j = 0; j <= Segments; ++j) {
            const float phi = 6.2831853f * static_cast<float>(j) / Segments;
            vertices.emplace_back(Radius * std::sin(theta) * std::cos(phi), Radius * std::cos(theta),
                Radius * std::sin(theta) * std::sin(phi));
        }
    }
    std::vector<std::uint32_t> triangles;
    for (int i = 0; i < Rings; ++i) {
        for (int j = 0; j < Segments; ++j) {
            // With 25 vertices per ring, i = 1 and j = 2 give a = 27 and b = 52 on the next ring,
            // so the quad becomes 27, 52, 28 and 28, 52, 53. At the poles a whole ring falls on
            // one point, so one triangle of each quad there has practically no area.
            const auto a = static_cast<std::uint32_t>(i * (Segments + 1) + j);
            const auto b = a + Segments + 1;
            triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    auto mesh = std::make_shared<Engine::Mesh>("SkyDome");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    // Culling works from the bounds, so the large radius has its effect only once they are
    // computed from the vertices.
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace

SkyEnvironmentTemplate::SkyEnvironmentTemplate(std::string path, SkyEnvironmentData data)
    : _path(std::move(path))
    , _data(std::move(data))
{
}

// Odd fields do not stop the reading: their problems are collected in a list and logged as
// warnings at the end, while text that is not a record throws before any field is read.
SkyEnvironmentData SkyEnvironmentTemplate::Read(std::string_view path, std::string_view jsonText)
{
    const Engine::detail::Json root = Engine::detail::ParseRecordText(path, jsonText);
    std::vector<std::string> problems;
    Reader r(root, std::string(path), problems);
    SkyEnvironmentData data;
    std::string kind;
    r.String("kind", kind);
    r.Record("sky", [&data](Reader& s) {
        s.Color("zenith", data.SkyColors.Zenith);
        s.Color("horizon", data.SkyColors.Horizon);
        s.Color("nadir", data.SkyColors.Nadir);
        s.Float("gradientHeight", data.SkyColors.GradientHeight);
        s.Float("gradientPower", data.SkyColors.GradientPower);
        s.Float("nadirHeight", data.SkyColors.NadirHeight);
    });
    r.Record("cloudStyle", [&data](Reader& s) { ReadStyle(s, data.Style); });
    r.Int("atlasSeed", data.AtlasSeed);
    r.Color("cloudShade", data.CloudShade);
    // The defaults already hold one field. A list in the record replaces it instead of adding to
    // it, so two entries give two fields and an empty list gives none; without a list the default
    // one stays.
    if (r.IsList("cloudFields"))
        data.Fields.clear();
    r.Records("cloudFields", [&data](Reader& f) {
        SkyEnvironmentData::Field field;
        ReadField(f, field);
        data.Fields.push_back(field);
    });
    r.Record("distantClouds", [&data](Reader& d) { ReadDistant(d, data.Distant); });
    // Same rule as for the cloud fields: "grounds": [] means no ground at all.
    if (r.IsList("grounds"))
        data.Grounds.clear();
    r.Records("grounds", [&data](Reader& g) {
        SkyEnvironmentData::Ground ground;
        ReadGround(g, ground);
        data.Grounds.push_back(ground);
    });
    // "pillars" may be a plain true or false, or a record of settings. A record leaves the switch
    // at its default, true, so giving settings also keeps the pillars on.
    if (const Engine::detail::Json* pillars = r.Raw("pillars"); pillars != nullptr && pillars->is_boolean())
        data.Pillars = pillars->get<bool>();
    else
        r.Record("pillars", [&data](Reader& p) { ReadPillars(p, data); });
    r.Done();
    data.PillarLayout.RoadMask = Track::TrackLayers::RoadMask();
    for (const std::string& problem : problems)
        Engine::Log::Warning("Trials", problem);
    // All clouds are drawn from one atlas, so each field and the distant clouds must share the
    // cell layout it is painted with. Copying it after reading also lets a style in the record
    // reach a default field that the record does not mention.
    for (auto& field : data.Fields)
        field.Settings.Style = data.Style;
    data.Distant.Style = data.Style;
    return data;
}

// An exception from Read passes through to the caller, so no template is made from unreadable
// text.
std::shared_ptr<const Engine::Template> SkyEnvironmentTemplate::Parse(std::string_view path, std::string_view jsonText)
{
    return std::make_shared<SkyEnvironmentTemplate>(std::string(path), Read(path, jsonText));
}

// Creates new objects, textures and materials on each call, so several sceneries built from one
// template share none of these.
std::vector<Engine::Object*> SkyEnvironmentTemplate::Build(Engine::World& world, Engine::Object* parent) const
{
    Engine::Object* root = world.CreateObject("SkyEnvironment", parent);

    auto skyMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/Sky"), "Sky");
    skyMaterial->SetColor("_ZenithColor", _data.SkyColors.Zenith);
    skyMaterial->SetColor("_HorizonColor", _data.SkyColors.Horizon);
    skyMaterial->SetColor("_NadirColor", _data.SkyColors.Nadir);
    skyMaterial->SetFloat("_GradientHeight", _data.SkyColors.GradientHeight);
    skyMaterial->SetFloat("_GradientPower", _data.SkyColors.GradientPower);
    skyMaterial->SetFloat("_NadirHeight", _data.SkyColors.NadirHeight);
    // A child of the root, which SkyEnvironment moves with the camera, so a long track does not
    // leave the dome behind.
    Engine::Object* sky = world.CreateObject("Sky", root);
    // Keeps the dome out of static batching: its shader depends on the directions of its own
    // vertices, which merging into a shared mesh could change.
    sky->SetTag(std::string(Engine::StaticBatching::NoBatchTag));
    sky->AddComponent<Engine::MeshFilter>(DomeMesh());
    sky->AddComponent<Engine::MeshRenderer>(skyMaterial);

    const std::shared_ptr<Engine::Texture> atlas = SkyTextures::CloudAtlas(_data.Style, AtlasCellSize, _data.AtlasSeed);
    // Makes a new material per call, so each field can have its own colour while the atlas texture
    // is shared.
    auto cloudMaterial = [&](const Engine::Color& color, const char* name) {
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/Cloud"), name);
        material->SetMainTexture(atlas);
        material->SetMainColor(color);
        material->SetColor("_ShadeColor", _data.CloudShade);
        return material;
    };

    std::vector<CloudField*> fields;
    for (std::size_t i = 0; i < _data.Fields.size(); ++i) {
        Engine::Object* holder = world.CreateObject("Clouds " + std::to_string(i), root);
        fields.push_back(&holder->AddComponent<CloudField>(
            _data.Fields[i].Settings, cloudMaterial(_data.Fields[i].Color, "Cloud Field")));
    }
    // The record has no colour for the distant clouds; white leaves the atlas colours as painted.
    auto& distant = root->AddComponent<DistantClouds>(_data.Distant, cloudMaterial(Engine::Color::White(), "Distant Clouds"));

    std::vector<ReliefGround*> grounds;
    for (std::size_t i = 0; i < _data.Grounds.size(); ++i) {
        const SkyEnvironmentData::Ground& data = _data.Grounds[i];
        // A copy, because the stored data is const and the textures set below belong to this build
        // only.
        ReliefGround::Settings settings = data.Settings;
        settings.Map.Mask = SkyTextures::Noise(NoiseSize, 4, 4, 1.6f, data.MaskSeed);
        // The three heights take consecutive seeds, 5, 6 and 7 by default, so the kinds of land do
        // not repeat one pattern.
        settings.Map.Suburb.Height = SkyTextures::Noise(NoiseSize, 8, 3, 1.0f, data.HeightSeed);
        settings.Map.Farms.Height = SkyTextures::Noise(NoiseSize, 4, 3, 1.0f, data.HeightSeed + 1);
        settings.Map.Hills.Height = SkyTextures::Noise(NoiseSize, 3, 5, 1.4f, data.HeightSeed + 2);
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/Relief"), "Relief Ground");
        // The haze takes the dome's horizon colour, so the far ground and the sky behind it blend
        // into the same tone.
        material->SetColor("_HazeColor", _data.SkyColors.Horizon);
        Engine::Object* holder = world.CreateObject("Ground " + std::to_string(i), root);
        grounds.push_back(&holder->AddComponent<ReliefGround>(std::move(settings), std::move(material)));
    }
    // Stays null when the pillars are switched off, which SkyEnvironment accepts.
    PillarAppearance* pillars = nullptr;
    if (_data.Pillars) {
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/Pillar"), "Road Pillars");
        material->SetMainColor(_data.PillarColor);
        material->SetColor("_StripeColor", _data.StripeColor);
        // Receives the dome's material itself, not a copy, so both refer to the same sky colours.
        pillars = &root->AddComponent<PillarAppearance>(std::move(material), skyMaterial, _data.PillarLayout);
    }
    // Added last, since it takes pointers to the layers made above; the distant clouds and pillars
    // sit beside it on the root, the fields and grounds on child objects.
    root->AddComponent<SkyEnvironment>(std::move(fields), &distant, std::move(grounds), pillars);
    return {root};
}

} // namespace CodeBase::Logic::Trials
