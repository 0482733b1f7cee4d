#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

namespace CodeBase::Garage {

// One square of a palette: its place in the colour list, its colour and its
// centre in image pixels (origin at the bottom-left corner, y up).
struct ColorCell {
    static constexpr int EmptyCellId = -1;

    int Id = EmptyCellId;
    Engine::Color Color{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Vector2 Position{0.0f, 0.0f};

    bool IsEmpty() const { return Id == EmptyCellId; }
    bool Equals(const ColorCell& other) const { return Id == other.Id; }
    static ColorCell CreateEmpty() { return {}; }
};

// Integer pixel sizes (columns and rows, or pixels across and up).
struct PaletteSize {
    int x = 0;
    int y = 0;
    bool operator==(const PaletteSize&) const = default;
};

// A list of colours laid out as square cells on a grid, colour 0 at the
// bottom-left, each row filled left to right from the bottom up, and the
// picture of it (one texture pixel per image pixel, no smoothing).
//
// A list shorter than the grid is an authoring fault: Create logs it and
// leaves the missing cells blank and unpickable rather than failing.
class ColorPalette {
public:
    void Create(const std::vector<Engine::Color>& colors, PaletteSize gridSize, PaletteSize cellSize);

    PaletteSize GridSize() const { return _gridSize; }
    PaletteSize CellSize() const { return _cellSize; }
    PaletteSize ImageSize() const { return {_gridSize.x * _cellSize.x, _gridSize.y * _cellSize.y}; }
    int CellCount() const { return static_cast<int>(_cells.size()); }

    // Throws std::out_of_range ("cellIndex") for an index outside the cells.
    const ColorCell& GetCell(int cellIndex) const;
    // The cell under an image pixel; the empty cell outside the list.
    ColorCell GetCellAt(int pixelX, int pixelY) const;
    Engine::Color GetColor(int pixelX, int pixelY) const;
    Engine::Vector2 CellPositionAt(int horizontal, int vertical) const;
    // The picture: a point-filtered sprite of ImageSize.
    Engine::SpritePtr CreateImage() const;

private:
    void AddCell(const Engine::Color& color, int horizontal, int vertical);

    PaletteSize _gridSize{12, 9};
    PaletteSize _cellSize{50, 50};
    std::vector<ColorCell> _cells;
};

} // namespace CodeBase::Garage
