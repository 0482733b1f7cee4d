/*
 * Constexpr helpers that return a changed copy of a vector; arguments come by value, so the
 * caller's vector keeps its components.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace CodeBase::Extensions {

struct VectorExtensions {
    static constexpr Engine::Vector3 WithX(Engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static constexpr Engine::Vector3 WithZ(Engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static constexpr Engine::Vector3 AddX(Engine::Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
    static constexpr Engine::Vector3 AddZ(Engine::Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
    // Reflects across the plane x = 0: (2, 1, 5) gives (-2, 1, 5).
    static constexpr Engine::Vector3 MirrorX(Engine::Vector3 v) { return {-v.x, v.y, v.z}; }
    // Each component truncated toward zero: (-1.7, 2.9) gives (-1, 2).
    static constexpr Engine::Vector2Int ToInt(Engine::Vector2 v)
    {
        // Each component must fit an int once truncated; converting a larger one is undefined.
        return {static_cast<int>(v.x), static_cast<int>(v.y)};
    }
};

} // namespace CodeBase::Extensions
