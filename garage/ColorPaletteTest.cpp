/*
 * Checks how a colour list turns into grid cells and how cells are found again from image pixels.
 * Each test builds its own palette with Create and then only queries it, so the tests share no
 * state. The first covers a full grid and its edges, the second a list too short for its grid.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "garage/ColorPalette.h"

namespace {

using CodeBase::Garage::ColorPalette;

std::vector<Engine::Color> Colours(int count)
{
    std::vector<Engine::Color> colours;
    for (int i = 0; i < count; ++i)
        colours.push_back({static_cast<float>(i) / static_cast<float>(count), 0.5f, 0.25f, 1.0f});
    return colours;
}

TEST(ColorPaletteGrid, CellsRunFromTheBottomLeftRowByRow)
{
    ColorPalette palette;
    palette.Create(Colours(108), {12, 9}, {50, 50});
    EXPECT_EQ(palette.ImageSize().x, 600);
    EXPECT_EQ(palette.ImageSize().y, 450);
    EXPECT_EQ(palette.GetCellAt(10, 10).Id, 0);
    EXPECT_EQ(palette.GetCellAt(10, 60).Id, 12) << "colour 12 starts the second row from the bottom";
    // Cell 13 is column 1, row 1 (1 * 12 + 1), so its centre is 50 + 25 = 75 both ways.
    EXPECT_EQ(palette.GetCell(13).Position.x, 75.0f);
    EXPECT_EQ(palette.GetCell(13).Position.y, 75.0f);
    EXPECT_TRUE(palette.GetCellAt(600, 10).IsEmpty()) << "the right edge is outside";
    EXPECT_TRUE(palette.GetCellAt(10, 450).IsEmpty()) << "the top edge is outside";
    EXPECT_THROW(palette.GetCell(108), std::out_of_range);
}

TEST(ColorPaletteGrid, AListShorterThanItsGridIsLoggedAndLeavesBlankCells)
{
    Engine::LogCapture log;
    ColorPalette palette;
    palette.Create(Colours(10), {4, 3}, {10, 10});
    EXPECT_TRUE(log.Contains("10 colours for a grid of 12 cells"));
    EXPECT_EQ(palette.CellCount(), 10);
    // Pixel (35, 25) lies in column 3, row 2, which would be cell 2 * 4 + 3 = 11; the last id is
    // 9.
    EXPECT_TRUE(palette.GetCellAt(35, 25).IsEmpty());
    EXPECT_EQ(palette.GetColor(35, 25).a, 0.0f);
    EXPECT_NE(palette.CreateImage(), nullptr) << "the picture is still made";
}

} // namespace
