#pragma once

namespace CodeBase::Logic::Trials {

// How the cloud atlas is laid out: a grid of cells numbered row by row from
// the top left, of which FirstCell..FirstCell + CellCount - 1 hold clouds.
struct SpriteCloudStyle {
    int Columns = 4;
    int Rows = 3;
    int FirstCell = 0;
    int CellCount = 8;
    float Size = 2.3f; // metres of cloud width per unit of scale
};

} // namespace CodeBase::Logic::Trials
