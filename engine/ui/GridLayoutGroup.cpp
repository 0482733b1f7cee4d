/*
 * Reports the size of a grid of equal cells and places the children in it. The horizontal inputs
 * come from a column count, the vertical ones from a row count. In Flexible mode the rows depend
 * on the rectangle's current width, so widths must be set before the vertical inputs are computed.
 * Final positions on both axes wait for SetLayoutVertical, when both sides of the rectangle are
 * known.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {

namespace {

int CeilDiv(int a, int b)
{
    // Rounds up, so a part-filled line counts as a line: 7 children in lines of 3 give (7 + 2) / 3
    // = 3.
    return b <= 0 ? a : (a + b - 1) / b;
}

} // namespace

void GridLayoutGroup::SetCellSize(Vector2 size)
{
    _cellSize = size;
    Changed();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing)
{
    _spacing = spacing;
    Changed();
}
void GridLayoutGroup::SetStartCorner(Corner corner)
{
    _startCorner = corner;
    Changed();
}
void GridLayoutGroup::SetStartAxis(Axis axis)
{
    _startAxis = axis;
    Changed();
}
void GridLayoutGroup::SetConstraint(Constraint constraint, int count)
{
    _constraint = constraint;
    // SetLayoutVertical uses this count as a divisor and a modulus, so it must not be 0.
    _constraintCount = std::max(1, count);
    Changed();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, _constraintCount);
    } else {
        // Flexible can shrink to one column but prefers a grid about as wide as it is high in
        // cells: 10 children ask for ceil(3.16) = 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float padding = Padding().Horizontal();
    // Every column brings one spacing and the last one is taken off again: 3 columns of 100 with
    // spacing 10 need 3 * 110 - 10 = 320, plus padding.
    SetLayoutInputForAxis(padding + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
        padding + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = static_cast<int>(RectChildren().size());
    int rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
    } else {
        const RectTransform* rect = GetRectTransform();
        const float width = rect ? rect->Size().x : 0.0f;
        // One spacing is added because n columns have n - 1 gaps: a width of 320 without padding
        // gives 330 / 110 = 3 columns. The 0.001 keeps float rounding from losing a column that
        // fits exactly.
        const int columns = std::max(1,
            static_cast<int>(std::floor(
                (width - Padding().Horizontal() + _spacing.x + 0.001f) / std::max(0.001f, _cellSize.x + _spacing.x))));
        rows = CeilDiv(count, columns);
    }
    const float space = Padding().Vertical() + (_cellSize.y + _spacing.y) * static_cast<float>(rows) - _spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal()
{
    // Only the sizes are final here; SetLayoutVertical overwrites the zero positions.
    for (RectTransform* child : RectChildren()) {
        SetChildAlongAxis(*child, 0, 0.0f, _cellSize.x);
        SetChildAlongAxis(*child, 1, 0.0f, _cellSize.y);
    }
}

void GridLayoutGroup::SetLayoutVertical()
{
    const RectTransform* rect = GetRectTransform();
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (rect == nullptr || count == 0)
        return;
    const Vector2 size = rect->Size();
    int columns = 1, rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = _constraintCount;
        rows = std::max(1, CeilDiv(count, columns));
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
        columns = std::max(1, CeilDiv(count, rows));
    } else {
        const auto fit = [](float space, float padding, float cell, float spacing) {
            if (cell + spacing <= 0.0f)
                return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space - padding + spacing + 0.001f) / (cell + spacing))));
        };
        columns = fit(size.x, Padding().Horizontal(), _cellSize.x, _spacing.x);
        rows = fit(size.y, Padding().Vertical(), _cellSize.y, _spacing.y);
    }
    // Relies on the order of the Corner values: odd ones are on the right, and 2 and 3 are the
    // lower ones.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis, actualColumns, actualRows;
    if (_startAxis == Axis::Horizontal) {
        perMainAxis = columns;
        // The block is measured by the cells in use, so that alignment moves what is visible: 2
        // children where 4 columns fit make a block 2 columns wide. perMainAxis stays unclamped,
        // as it only decides where a line wraps.
        actualColumns = std::clamp(columns, 1, count);
        actualRows = std::clamp(rows, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = rows;
        actualRows = std::clamp(rows, 1, count);
        actualColumns = std::clamp(columns, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required{
        static_cast<float>(actualColumns) * _cellSize.x + static_cast<float>(actualColumns - 1) * _spacing.x,
        static_cast<float>(actualRows) * _cellSize.y + static_cast<float>(actualRows - 1) * _spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (_startAxis == Axis::Horizontal) {
            // With 3 per line, child 5 lands in column 2 of row 1.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Filling from the right mirrors the column inside the used block: of 3 columns, 0 becomes
        // 2.
        if (cornerX == 1)
            x = actualColumns - 1 - x;
        if (cornerY == 1)
            y = actualRows - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y);
    }
}

} // namespace Engine
