#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/FrustumPlanes.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFwd.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "trials/CloudVisibility.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Logic::Trials {

// One mesh of cloud billboards and one draw. The clouds are culled and sorted
// far to near on the processor before every render of the main camera; the
// mesh's index list is rewritten only when the visible set or its order
// changed. The layer's object ("CloudLayer") is made under `parent` and is
// never statically batched (its index list is its own).
class CloudLayer {
public:
    static constexpr const char* LayerName = "CloudLayer";

    CloudLayer(Engine::Object& parent, const CloudSpriteBuilder& builder, Engine::MaterialPtr material);
    ~CloudLayer();
    CloudLayer(const CloudLayer&) = delete;
    CloudLayer& operator=(const CloudLayer&) = delete;

    void SetFade(float start, float end);
    void SetWrap(float areaSize);
    void SetDrift(float x, float z);
    void Avoid(const PillarObstacles& obstacles);
    void Cull(const Engine::FrustumPlanes& frustum, const Engine::Vector3& cameraPosition);
    // Destroys the layer's object (if it still exists) and drops the mesh.
    void Dispose();

    Engine::Object* LayerObject() const { return _object.Get(); }
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return _mesh; }
    const CloudVisibility& Visibility() const { return _visibility; }
    const Engine::MaterialPropertyBlock& Properties() const { return _properties; }
    // Times the drawn index list was rewritten (a render that changes nothing
    // costs no upload).
    int IndexRewrites() const { return _indexRewrites; }

private:
    void ApplyProperties();

    std::vector<CloudPart> _parts;
    std::vector<std::uint32_t> _triangles;
    std::vector<std::uint32_t> _shownTriangles;
    CloudVisibility _visibility;
    Engine::MaterialPropertyBlock _properties;
    std::shared_ptr<Engine::Mesh> _mesh;
    Engine::Handle<Engine::Object> _object;
    Engine::Handle<Engine::MeshRenderer> _renderer;
    int _indexRewrites = 0;
};

} // namespace CodeBase::Logic::Trials
