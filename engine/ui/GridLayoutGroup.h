#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in cells of one size, filled row by row (or column by column) from
// a corner. The number of columns follows the width (Flexible), or is fixed
// (FixedColumnCount), or follows from a fixed number of rows.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner);
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis axis);
    Constraint GetConstraint() const { return _constraint; }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraint(Constraint constraint, int count = 2); // count at least 1

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace Engine
