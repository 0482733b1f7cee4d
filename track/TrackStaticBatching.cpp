/*
 * Collects a built track's objects by material name and hands each group to the engine's static
 * batching. Merge is the entry point: it runs the pass for the location, then the pass for the
 * shared pieces. Each pass takes its names in list order, and ObjectsWith walks the whole tree
 * again for each one. The parts must already be in place, since groups are sorted by world
 * position.
 */
#include "track/TrackStaticBatching.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineBlockGenerator.h"

namespace CodeBase::Logic::Track {

namespace {

// Adds a child before its own children. ObjectsWith relies on this order for objects at equal Z.
void Walk(Engine::Object& object, std::vector<Engine::Object*>& out)
{
    const Engine::Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        Engine::Object& child = transform.GetChild(i)->GetObject();
        out.push_back(&child);
        Walk(child, out);
    }
}

} // namespace

std::vector<Engine::Object*> TrackStaticBatching::Descendants(Engine::Object& root)
{
    std::vector<Engine::Object*> out;
    Walk(root, out);
    return out;
}

namespace {

int Batch(std::vector<Engine::Object*> objects, Engine::Object& root)
{
    // A name that no object on this track uses adds no batch, and Combine is not called for it.
    return objects.empty() ? 0 : Engine::StaticBatching::Combine(objects, root);
}

} // namespace

std::vector<Engine::Object*> TrackStaticBatching::ObjectsWith(Engine::Object& root, std::string_view name)
{
    std::vector<Engine::Object*> all;
    Walk(root, all);
    std::vector<Engine::Object*> found;
    for (Engine::Object* object : all) {
        // Objects without a renderer or a shared material are passed over. The whole name must
        // match, so "TrackRoad" does not pick up "TrackRoadDark".
        const auto* renderer = object->GetComponent<Engine::MeshRenderer>();
        const Engine::MaterialPtr material = renderer ? renderer->SharedMaterial() : nullptr;
        if (material && material->name == name)
            found.push_back(object);
    }
    // The sort looks at the object's own position, not the extent of its mesh. Being stable, it
    // keeps tree order for ties, so the same tree gives the same order.
    std::stable_sort(found.begin(), found.end(), [](const Engine::Object* a, const Engine::Object* b) {
        return a->GetTransform().Position().z < b->GetTransform().Position().z;
    });
    return found;
}

int TrackStaticBatching::CombineTrack(Engine::Object& root)
{
    int batches = 0;
    for (std::string_view name : SkyCityMaterials) {
        std::vector<Engine::Object*> objects = ObjectsWith(root, name);
        // A road regenerated over its batched copy would draw twice.
        for (Engine::Object* object : objects) {
            // Only the generator component goes; the object stays in the list for batching. This
            // has to happen before the list is moved into Batch.
            if (auto* generator = object->GetComponent<Engine::SplineBlockGenerator>())
                root.GetWorld().Destroy(generator);
        }
        batches += Batch(std::move(objects), root);
    }
    return batches;
}

// The location is ignored: every location other than SkyCity gets the port names.
int TrackStaticBatching::CombineMeshesOf(Engine::Object& container, Data::LocationType)
{
    int batches = 0;
    for (std::string_view name : PortMaterials)
        batches += Batch(ObjectsWith(container, name), container);
    return batches;
}

int TrackStaticBatching::CombinePieces(Engine::Object& container)
{
    int batches = 0;
    for (std::string_view name : TrackPieceMaterials)
        batches += Batch(ObjectsWith(container, name), container);
    return batches;
}

void TrackStaticBatching::Merge(Engine::Object& container, Data::LocationType location)
{
    if (location == Data::LocationType::SkyCity)
        CombineTrack(container);
    else
        CombineMeshesOf(container, location);
    // The piece names appear in neither location list, so this pass gathers none of the objects
    // already batched. Keep it that way when adding a name, or its objects would be combined
    // twice.
    CombinePieces(container);
}

} // namespace CodeBase::Logic::Track
