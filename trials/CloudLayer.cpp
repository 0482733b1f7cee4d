/*
 * Draws a set of cloud quads as one mesh and keeps its index list down to the clouds in view, far
 * ones first. The constructor copies the builder's parts and indices and makes the child object
 * that carries the mesh. The setters feed the same distances, tile size and drift to the culling
 * and to the material properties, which must agree on where a cloud stands. Cull then asks the
 * visibility for a new order and rewrites the indices if it differs.
 */
#include "trials/CloudLayer.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "trials/CloudSpriteBuilder.h"
#include "trials/PillarObstacles.h"

namespace CodeBase::Logic::Trials {

namespace {

struct LayerIds {
    int FadeStart = Engine::Shader::PropertyToID("_FadeStart");
    int FadeEnd = Engine::Shader::PropertyToID("_FadeEnd");
    int AreaSize = Engine::Shader::PropertyToID("_AreaSize");
    int Drift = Engine::Shader::PropertyToID("_Drift");
};

const LayerIds& Ids()
{
    // Looked up once, on first use, and shared by all layers.
    static const LayerIds ids;
    return ids;
}

} // namespace

// The shown list and the visibility are built from members initialised before them, so the
// declaration order in the class matters.
CloudLayer::CloudLayer(Engine::Object& parent, const CloudSpriteBuilder& builder, Engine::MaterialPtr material)
    : _parts(builder.Parts())
    , _triangles(builder.Triangles())
    , _shownTriangles(_triangles)
    , _visibility(_parts)
    , _mesh(builder.Build())
{
    Engine::Object* object = parent.GetWorld().CreateObject(LayerName, &parent);
    object->GetTransform().SetLocalPosition(Engine::Vector3::Zero());
    object->SetTag(std::string(Engine::StaticBatching::NoBatchTag));
    object->AddComponent<Engine::MeshFilter>(_mesh);
    _renderer = Engine::MakeHandle(&object->AddComponent<Engine::MeshRenderer>(std::move(material)));
    _object = Engine::MakeHandle(object);
}

CloudLayer::~CloudLayer() = default;

void CloudLayer::ApplyProperties()
{
    // The handle is empty once the renderer is gone; the values then stay in the block only.
    if (Engine::MeshRenderer* renderer = _renderer.Get())
        renderer->SetPropertyBlock(_properties);
}

void CloudLayer::SetFade(float start, float end)
{
    _visibility.SetFadeEnd(end);
    _properties.SetFloat(Ids().FadeStart, start);
    _properties.SetFloat(Ids().FadeEnd, end);
    ApplyProperties();
}

void CloudLayer::SetWrap(float areaSize)
{
    _visibility.SetAreaSize(areaSize);
    _properties.SetFloat(Ids().AreaSize, areaSize);
    ApplyProperties();
}

void CloudLayer::SetDrift(float x, float z)
{
    _visibility.SetDrift({x, z});
    _properties.SetVector(Ids().Drift, Engine::Vector4{x, z, 0.0f, 0.0f});
    ApplyProperties();
}

void CloudLayer::Avoid(const PillarObstacles& obstacles)
{
    obstacles.WriteTo(_properties);
    ApplyProperties();
}

void CloudLayer::Cull(const Engine::FrustumPlanes& frustum, const Engine::Vector3& cameraPosition)
{
    Engine::Object* object = _object.Get();
    if (object == nullptr || !_mesh)
        return;
    const Engine::Matrix4x4 placement = object->GetTransform().LocalToWorldMatrix();
    // No change means the mesh already holds this list in this order.
    if (!_visibility.Refresh(placement, frustum, cameraPosition))
        return;
    _shownTriangles.clear();
    for (int index : _visibility.Visible()) {
        const CloudPart& part = _parts[static_cast<std::size_t>(index)];
        // Copies the cloud's run from the full list: a part with FirstIndex 12 and IndexCount 6
        // gives indices 12 to 17.
        const auto first = _triangles.begin() + part.FirstIndex;
        _shownTriangles.insert(_shownTriangles.end(), first, first + part.IndexCount);
    }
    // Saved and put back around SetTriangles, so the margin the builder added for the billboards'
    // size survives the rewrite.
    const Engine::Bounds bounds = _mesh->bounds; // the index list does not change where clouds may be
    _mesh->SetTriangles(_shownTriangles);
    _mesh->bounds = bounds;
    ++_indexRewrites;
}

void CloudLayer::Dispose()
{
    if (Engine::Object* object = _object.Get())
        object->GetWorld().Destroy(object);
    // With the handles cleared, a later Cull or Dispose finds no object and does nothing to the
    // scene.
    _object = {};
    _renderer = {};
    _mesh.reset();
}

} // namespace CodeBase::Logic::Trials
