#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace Engine {

// A ribbon left behind by a moving object (tyre marks, light streaks). After
// every frame's movement (LateUpdate) the object's world position is recorded
// when it has moved at least minVertexDistance from the last recorded point;
// points older than `time` seconds of game time fall off. The ribbon faces the
// camera, `startWidth` wide at the object and `endWidth` at its oldest point,
// coloured from startColor to endColor the same way. Drawn with material
// slot 0 (Skyport/Particle without softness when none is set).
class TrailRenderer final : public Renderer {
public:
    float time = 5.0f; // seconds a point lives
    float minVertexDistance = 0.1f; // metres
    float startWidth = 1.0f; // metres
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
    // While false no new points are added; the ribbon drains away.
    bool emitting = true;

    // Drops every recorded point (the ribbon restarts from where the object is).
    void Clear()
    {
        _points.clear();
        _bornInOrder = true;
    }
    int PositionCount() const { return static_cast<int>(_points.size()); }
    // Oldest first; throws std::out_of_range outside 0..PositionCount()-1.
    Vector3 GetPosition(int index) const { return _points.at(static_cast<std::size_t>(index)).position; }
    // Records a point now, regardless of distance.
    void AddPosition(const Vector3& worldPosition);

    void LateUpdate() override;
    void CollectDraws(const RenderContext& context, DrawList& out) override;

private:
    struct Point {
        Vector3 position;
        double born = 0.0;
    };
    double Now() const;
    void Record(const Vector3& worldPosition, double now);

    std::vector<Point> _points; // oldest first
    // Whether every point was born no earlier than the one before it (frame
    // times can step back by a frame's length), so expired ones lead the list.
    bool _bornInOrder = true;
    std::shared_ptr<Engine::Mesh> _mesh = std::make_shared<Engine::Mesh>("Trail");
    MaterialPtr _defaultMaterial;
};

} // namespace Engine
