// Builds the roadside models of a part's "scenery" slot: each entry's
// models merged into one mesh, positioned in the road's frame.
#include "track/RoadScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "track/SceneryMeshBuilder.h"
#include "track/TrackMaterials.h"
#include "track/TrackPartTemplate.h"

namespace CodeBase::Logic::Track {

namespace {

using Engine::Color;
using Engine::Vector3;
using Entry = SceneryEntry;

// Has to match the branches in MeshOf: a kind missing here is dropped by Set, and one listed here
// without a branch would get a model with no mesh.
constexpr std::array<std::string_view, 5> Kinds{"lamps", "containers", "towers", "billboard", "trees"};

// One spot beside the road. `outward` points away from the centre line on the spot's own side, so
// subtracting it reaches back over the road.
struct Placement {
    Vector3 position; // on the road's edge line, in the model's space
    Vector3 outward;
    Vector3 forward;
    float yaw; // degrees turning +Z onto the road's forward
};

// `space` is the model's: the road answers in world space, the model's mesh
// is drawn from where the model stands.
std::vector<Placement> PlacementsOf(
    const Entry& e, const Engine::Spline& road, float roadWidth, const Engine::Transform& space)
{
    std::vector<float> distances;
    const float length = static_cast<float>(road.Length());
    // An `at` of 0 or more asks for a single distance, cut to the road's length; a negative one
    // selects the from..to range.
    if (e.at >= 0.0f) {
        distances.push_back(std::min(e.at, length));
    } else {
        const float start = length * std::clamp(e.from, 0.0f, 1.0f);
        const float end = length * std::clamp(e.to, 0.0f, 1.0f);
        // Both ends count: 100 m with a step of 25 gives 0, 25, 50, 75 and 100. The cap also ends
        // the loop when `every` is 0 or negative and d would never pass the end. It limits
        // distances, so an entry on both sides can have twice as many placements.
        for (float d = start; d <= end && static_cast<int>(distances.size()) < RoadScenery::MaxPlacements; d += e.every)
            distances.push_back(d);
    }
    std::vector<float> sides;
    // 0 means both sides; otherwise just the sign counts, not the size.
    if (e.side == 0.0f)
        sides = {-1.0f, 1.0f};
    else
        sides = {e.side > 0.0f ? 1.0f : -1.0f};
    std::vector<Placement> placements;
    for (float d : distances) {
        const Engine::SplineSample s = road.Evaluate(road.Travel(0.0, d));
        const Vector3 position = space.InverseTransformPoint(s.position);
        const Vector3 right = space.InverseTransformDirection(s.right);
        const Vector3 forward = space.InverseTransformDirection(s.forward);
        for (float side : sides) {
            const Vector3 outward = right * side;
            // The road's half width is scaled by the sample's size factor before the offset is
            // added: width 20, size 1 and offset 2 put the spot 12 m from the centre line.
            const Vector3 at = position + outward * (roadWidth * 0.5f * s.size + e.offset);
            // Forward along +Z gives 0 degrees and along +X gives 90. The vertical part is left
            // out, so models stay upright on a slope.
            const float yaw = std::atan2(forward.x, forward.z) * 57.29578f;
            placements.push_back({at, outward, forward, yaw});
        }
    }
    return placements;
}

// Colours repeat in order: with three of them, index 4 takes the second. The result may refer to
// the fallback, which callers pass as a temporary, so they must copy it into a Color value and not
// keep a reference.
const Color& ColorOf(const Entry& e, std::size_t i, const Color& fallback)
{
    return e.colors.empty() ? fallback : e.colors[i % e.colors.size()];
}

void AddLamp(SceneryMeshBuilder& mesh, const Placement& p, const Entry& e)
{
    // A height of 0 or less selects the kind's default. Towers, billboards and trees do the same
    // with their own defaults; containers do not read the height.
    const float height = e.height > 0.0f ? e.height : 7.0f;
    const Color pole = ColorOf(e, 0, Color(0.33f, 0.36f, 0.42f, 1));
    const Color light = ColorOf(e, 1, Color(1.0f, 0.93f, 0.6f, 1));
    mesh.AddCylinder(p.position, 0.18f, height, 6, pole);
    // The arm reaches over the road, its lamp head at the end.
    const Vector3 head = p.position - p.outward * 1.6f + Vector3(0.0f, height, 0.0f);
    mesh.AddBox(
        p.position - p.outward * 0.8f + Vector3(0.0f, height - 0.1f, 0.0f), Vector3(0.16f, 0.16f, 0.16f), pole, p.yaw);
    mesh.AddBox(head - Vector3(0.0f, 0.25f, 0.0f), Vector3(0.9f, 0.3f, 0.5f), light, p.yaw + 90.0f);
    mesh.AddBox(p.position - p.outward * 0.8f + Vector3(0.0f, height - 0.1f, 0.0f), Vector3(1.7f, 0.14f, 0.14f), pole,
        p.yaw + 90.0f);
}

void AddContainers(SceneryMeshBuilder& mesh, const Placement& p, const Entry& e, std::size_t seed)
{
    const std::vector<Color> fallback{Color(0.18f, 0.44f, 0.72f, 1), Color(0.9f, 0.54f, 0.14f, 1),
        Color(0.23f, 0.64f, 0.36f, 1), Color(0.84f, 0.27f, 0.25f, 1), Color(0.95f, 0.77f, 0.19f, 1)};
    const std::vector<Color>& colors = e.colors.empty() ? fallback : e.colors;
    // Six unless the entry says otherwise, and at most 64, which fills eight rows.
    const int count = e.count > 0 ? std::min(e.count, 64) : 6;
    // The stacks stand on a quay of their own that reaches down to the water.
    const int rows = (count + 8) / 9;
    // A row holds nine containers and a started row counts in full: ten need two rows and a quay
    // 6.6 m deep. The 2.8 m must stay equal to the row step used for the containers below.
    const float quayDepth = static_cast<float>(rows) * 2.8f + 1.0f;
    // Starts 12 m down and is 12 m high, so its top is level with the road's edge, where the
    // lowest containers stand.
    mesh.AddTower(p.position + p.outward * (quayDepth * 0.5f + 0.4f) - Vector3(0.0f, 12.0f, 0.0f),
        Vector3(quayDepth, 12.0f, 22.0f), p.yaw, Color(0.72f, 0.72f, 0.7f, 1), Color(0.62f, 0.62f, 0.6f, 1),
        Color(0.78f, 0.78f, 0.76f, 1), 3.0f);
    for (int k = 0; k < count; ++k) {
        // Fills three along the road, then three layers up, then the next row outward, so no
        // container hangs over a gap. Number 13 is column 1, layer 1, row 1.
        const int column = k % 3;
        const int layer = (k / 3) % 3;
        const int row = k / 9;
        const Vector3 base = p.position + p.outward * (1.4f + static_cast<float>(row) * 2.8f)
            + p.forward * (static_cast<float>(column) * 6.4f - 6.4f)
            + Vector3(0.0f, static_cast<float>(layer) * 2.6f, 0.0f);
        // The seed is the placement's index, so neighbouring groups start on different colours.
        // With five colours the step of 7 visits 0, 2, 4, 1, 3; a list of seven would show just
        // one colour per group.
        mesh.AddTower(base, Vector3(2.44f, 2.59f, 6.06f), p.yaw,
            colors[(seed + static_cast<std::size_t>(k) * 7) % colors.size()],
            colors[(seed + static_cast<std::size_t>(k) * 7) % colors.size()], Color(0.82f, 0.84f, 0.86f, 1), 0.0f);
    }
}

void AddTower(SceneryMeshBuilder& mesh, const Placement& p, const Entry& e, std::size_t i)
{
    // Rises from the city far below past the road: the road threads between towers.
    const float height = e.height > 0.0f ? e.height : 60.0f;
    // The entry's height counts from the road's edge up; this part is added beneath it, so a
    // default tower is 260 + 60 = 320 m tall in all.
    const float below = 260.0f;
    const Color wall = ColorOf(e, i, Color(0.9f, 0.93f, 0.97f, 1));
    // Half of the 24 m width is 12, so the near wall stands 2 m outside the edge point.
    const Vector3 base = p.position + p.outward * 14.0f - Vector3(0.0f, below, 0.0f);
    mesh.AddBandedTower(
        base, Vector3(24.0f, below + height, 24.0f), p.yaw, wall, 0, Color(0.6f, 0.65f, 0.72f, 1), 6.0f);
    mesh.AddBox(
        base + Vector3(0.0f, below + height, 0.0f), Vector3(14.0f, 4.0f, 14.0f), Color(0.6f, 0.65f, 0.72f, 1), p.yaw);
}

void AddBillboard(SceneryMeshBuilder& mesh, const Placement& p, const Entry& e)
{
    const float height = e.height > 0.0f ? e.height : 5.0f;
    const Color board = ColorOf(e, 0, Color(0.98f, 0.82f, 0.2f, 1));
    const Color stripe = ColorOf(e, 1, Color(0.85f, 0.25f, 0.22f, 1));
    const Color post{0.3f, 0.32f, 0.36f, 1};
    // The posts stand 3 m either way along the road, inside the ends of the 9 m board.
    for (float s : {-3.0f, 3.0f})
        mesh.AddBox(p.position + p.forward * s, Vector3(0.3f, height, 0.3f), post, p.yaw);
    mesh.AddBox(p.position + Vector3(0.0f, height, 0.0f), Vector3(0.4f, 3.0f, 9.0f), board, p.yaw);
    // Slightly thicker and longer than the board, so it stands out 2 cm on each side and does not
    // share a surface with it, which would flicker.
    mesh.AddBox(p.position + Vector3(0.0f, height + 1.1f, 0.0f), Vector3(0.44f, 0.6f, 9.04f), stripe, p.yaw);
}

void AddTree(SceneryMeshBuilder& mesh, const Placement& p, const Entry& e)
{
    const float height = e.height > 0.0f ? e.height : 4.0f;
    // The trunk's colour is fixed; the entry's first colour goes to the crown.
    mesh.AddCylinder(p.position, 0.3f, height, 5, Color(0.45f, 0.32f, 0.2f, 1));
    mesh.AddPuff(p.position + Vector3(0.0f, height + 1.2f, 0.0f), Vector3(2.0f, 1.8f, 2.0f),
        ColorOf(e, 0, Color(0.3f, 0.66f, 0.3f, 1)));
}

// Merges all of an entry's placements into one mesh in the model's space. The placement index is
// passed on to containers and towers to vary their colours.
Engine::MeshPtr MeshOf(const Entry& e, const Engine::Spline& road, float roadWidth, const Engine::Transform& space)
{
    SceneryMeshBuilder mesh;
    const std::vector<Placement> placements = PlacementsOf(e, road, roadWidth, space);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        if (e.kind == "lamps")
            AddLamp(mesh, p, e);
        else if (e.kind == "containers")
            AddContainers(mesh, p, e, i);
        else if (e.kind == "towers")
            AddTower(mesh, p, e, i);
        else if (e.kind == "billboard")
            AddBillboard(mesh, p, e);
        else if (e.kind == "trees")
            AddTree(mesh, p, e);
    }
    // An entry can end up with no placements, for example when `from` lies beyond `to`; it then
    // gets no mesh at all.
    return mesh.VertexCount() == 0 ? nullptr : mesh.ToMesh(e.kind.c_str());
}

// The scenery's own material: lit, with the towers' window bands painted
// by the shader (their one window colour in the first slot).
Engine::MaterialPtr SceneryMaterial()
{
    // Made on first use and kept, so every scenery model that uses it shares one material and a
    // change to it shows on all of them.
    static const Engine::MaterialPtr material = [] {
        Engine::MaterialPtr made = TrackMaterials::Shared("TrackScenery", "Skyport/Tower");
        made->SetVectorArray("_BandColors", {Engine::Vector4(0.38f, 0.6f, 0.86f, 1.0f)});
        return made;
    }();
    return material;
}

std::string MeshKey(std::size_t entry, float roadWidth)
{
    std::uint32_t bits;
    // The key uses the float's exact bits, since std::to_string keeps six decimals and could give
    // two close widths the same key. memcpy is the well-defined way to read them.
    std::memcpy(&bits, &roadWidth, sizeof bits);
    return "scenery/" + std::to_string(entry) + "/" + std::to_string(bits);
}

} // namespace

bool RoadScenery::IsKind(std::string_view kind)
{
    return std::find(Kinds.begin(), Kinds.end(), kind) != Kinds.end();
}

void RoadScenery::Set(
    Engine::Spline* road, std::vector<SceneryEntry> entries, float roadWidth, const TrackPartTemplate* made)
{
    _road = Engine::MakeHandle(road);
    _entries.clear();
    // Unknown kinds are dropped before any model is made, so that entry i and model i belong
    // together in Fit.
    for (SceneryEntry& entry : entries) {
        if (IsKind(entry.kind))
            _entries.push_back(std::move(entry));
    }
    _models.clear();
    for (const SceneryEntry& entry : _entries) {
        Engine::Object* model = GetWorld().CreateObject(entry.kind, GetObject());
        model->AddComponent<Engine::MeshFilter>();
        std::string material = entry.kind == "containers" ? "Containers" : "TrackScenery";
        if (!entry.material.empty())
            material = entry.material;
        // Only the default material goes through SceneryMaterial, which also sets the window band
        // colours.
        model->AddComponent<Engine::MeshRenderer>(
            material == "TrackScenery" ? SceneryMaterial() : TrackMaterials::Shared(material));
        _models.push_back(model->GetHandle());
    }
    // No real width is negative, so the Fit below cannot take the new models as already fitted and
    // return early.
    _roadWidth = -1.0f;
    Fit(roadWidth, made);
}

void RoadScenery::FitTo(float roadWidth)
{
    // Without a template each model gets a mesh of its own, so a later change of width leaves
    // shared meshes alone.
    Fit(roadWidth, nullptr);
}

void RoadScenery::Fit(float roadWidth, const TrackPartTemplate* made)
{
    const Engine::Spline* road = _road.Get();
    // The width is compared exactly: any change rebuilds every mesh, the same width again costs
    // nothing.
    if (!road || roadWidth == _roadWidth)
        return;
    _roadWidth = roadWidth;
    // Placements are taken from the road in world space into the model's space, so a mesh fits
    // other copies only if road and model both stand at the origin. The model is checked in the
    // loop.
    const bool shared = made && TrackPartTemplate::StandsAtOrigin(road->GetTransform());
    for (std::size_t i = 0; i < _entries.size() && i < _models.size(); ++i) {
        Engine::Object* model = _models[i].Get();
        // A model may have been destroyed since Set; its handle then gives null and the others are
        // still fitted.
        if (!model)
            continue;
        // Holds references to this pass's locals, so it must not be called after the pass ends.
        const auto build = [&] { return MeshOf(_entries[i], *road, roadWidth, model->GetTransform()); };
        model->GetComponent<Engine::MeshFilter>()->SetSharedMesh(
            shared && TrackPartTemplate::StandsAtOrigin(model->GetTransform()) ? made->MeshMadeAtOrigin(MeshKey(i, roadWidth), build)
                                                            : build());
    }
}

} // namespace CodeBase::Logic::Track
