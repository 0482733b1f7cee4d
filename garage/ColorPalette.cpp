/*
 * Lays a list of colours out as a grid of equal cells, finds the cell or colour under a pixel and
 * paints the grid into a sprite. Create has to come first, since the lookups and the image depend
 * on the sizes and cells it stores. CreateImage asks GetColor for each pixel, so the picture and
 * the lookup by pixel cannot disagree.
 */
#include "garage/ColorPalette.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace CodeBase::Garage {

void ColorPalette::Create(const std::vector<Engine::Color>& colors, PaletteSize gridSize, PaletteSize cellSize)
{
    // At least 1 on each axis, because these sizes are divisors here and in GetCellAt.
    _gridSize = {std::max(1, gridSize.x), std::max(1, gridSize.y)};
    _cellSize = {std::max(1, cellSize.x), std::max(1, cellSize.y)};
    const int wanted = _gridSize.x * _gridSize.y;
    if (static_cast<int>(colors.size()) < wanted)
        Engine::Log::Error("Garage",
            "a paint palette has " + std::to_string(colors.size()) + " colours for a grid of "
                + std::to_string(wanted) + " cells; the missing cells stay blank");
    // Cells fill row by row: with 4 columns, index 5 goes to column 1, row 1.
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const int index = static_cast<int>(i);
        AddCell(colors[i], index % _gridSize.x, index / _gridSize.x);
    }
}

void ColorPalette::AddCell(const Engine::Color& color, int horizontal, int vertical)
{
    ColorCell cell;
    cell.Id = static_cast<int>(_cells.size());
    cell.Color = color;
    cell.Position = CellPositionAt(horizontal, vertical);
    _cells.push_back(cell);
}

Engine::Vector2 ColorPalette::CellPositionAt(int horizontal, int vertical) const
{
    // The centre of the cell in pixels, with the half rounded down: for a width of 5, column 2
    // gives 10 + 2 = 12.
    return {static_cast<float>(horizontal * _cellSize.x + _cellSize.x / 2),
        static_cast<float>(vertical * _cellSize.y + _cellSize.y / 2)};
}

const ColorCell& ColorPalette::GetCell(int cellIndex) const
{
    if (cellIndex < 0 || cellIndex >= CellCount())
        throw std::out_of_range("cellIndex");
    return _cells[static_cast<std::size_t>(cellIndex)];
}

ColorCell ColorPalette::GetCellAt(int pixelX, int pixelY) const
{
    const PaletteSize size = ImageSize();
    if (pixelX < 0 || pixelY < 0 || pixelX >= size.x || pixelY >= size.y)
        return ColorCell::CreateEmpty();
    // With cells of 10 by 10 and 4 columns, pixel (25, 13) is in column 2, row 1, so the index is
    // 2 + 1 * 4 = 6.
    const int index = pixelX / _cellSize.x + (pixelY / _cellSize.y) * _gridSize.x;
    // Inside the grid there may still be no cell when fewer colours than cells were given.
    return index < CellCount() ? GetCell(index) : ColorCell::CreateEmpty();
}

Engine::Color ColorPalette::GetColor(int pixelX, int pixelY) const
{
    const ColorCell cell = GetCellAt(pixelX, pixelY);
    // Blank cells come out fully transparent, not black.
    return cell.IsEmpty() ? Engine::Color{0.0f, 0.0f, 0.0f, 0.0f} : cell.Color;
}

Engine::SpritePtr ColorPalette::CreateImage() const
{
    const PaletteSize size = ImageSize();
    auto texture = std::make_shared<Engine::Texture>(size.x, size.y);
    texture->name = "Palette";
    texture->filterMode = Engine::FilterMode::Point;
    texture->wrapMode = Engine::WrapMode::Clamp;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    std::size_t at = 0;
    // Clamping keeps values outside 0 to 1 from wrapping round in the byte; 0.5 becomes 127.5 and
    // rounds to 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Engine::Color c = GetColor(x, y);
            rgba[at++] = byte(c.r);
            rgba[at++] = byte(c.g);
            rgba[at++] = byte(c.b);
            rgba[at++] = byte(c.a);
        }
    }
    texture->SetPixels32(std::move(rgba));
    texture->Apply();
    return Engine::Sprite::FromTexture(texture);
}

} // namespace CodeBase::Garage
