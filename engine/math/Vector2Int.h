#pragma once

namespace Engine {

// A pair of whole numbers: a grid size (columns x, rows y) or a truncated 2D
// position.
struct Vector2Int {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;
};

} // namespace Engine
