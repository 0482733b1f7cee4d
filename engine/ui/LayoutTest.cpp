/*
 * Checks the layout groups, the content size fitter and the grid by building small object trees,
 * running a frame and comparing the resulting rectangles with sums done by hand. Each test gets
 * its own world and canvas from the fixture. Changes to children, sizes or settings are checked
 * after a further ui.Frame(), which is what brings the layout up to date.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/testing/UiTesting.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::UiWorld;

namespace {

class Layout : public ::testing::Test {
protected:
    Layout()
        : canvas(ui.MakeCanvas())
    {
    }
    // A child with a LayoutElement asking for a preferred size.
    RectTransform& Child(Object& parent, const std::string& name, Vector2 preferred, float flexibleWidth = -1.0f)
    {
        Object& object = ui.MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f});
        auto& element = object.AddComponent<LayoutElement>();
        element.SetPreferredWidth(preferred.x);
        element.SetPreferredHeight(preferred.y);
        // The default of -1 counts as no value, so such a child ends up with a flexible size of 0.
        element.SetFlexibleWidth(flexibleWidth);
        return *object.GetComponent<RectTransform>();
    }
    // Left, top (in the parent's space, y up) and size of a child.
    static Rect Placed(const RectTransform& rect)
    {
        // The local position is where the pivot sits and GetRect() is measured from the pivot, so
        // their sum is the bottom-left corner in the parent's space.
        const Vector3 p = rect.GetTransform().LocalPosition();
        const Rect r = rect.GetRect();
        return Rect{p.x + r.x, p.y + r.y, r.width, r.height};
    }
    // Has to be declared before canvas, whose initializer calls ui.MakeCanvas().
    UiWorld ui;
    Canvas& canvas;
};

} // namespace

TEST_F(Layout, VerticalGroupStacksChildrenFromTheTop)
{
    // Centred on its pivot, the list runs from -200 to 200 across and from -1000 to 1000 upwards,
    // so its top edge is at 1000.
    Object& list = ui.MakeRect("List", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400.0f, 2000.0f});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.SetPadding(RectOffset{10.0f, 10.0f, 20.0f, 0.0f});
    group.SetSpacing(5.0f);
    group.SetChildForceExpand(true, false); // widths fill the list, heights stay preferred
    RectTransform& a = Child(list, "A", {100.0f, 50.0f});
    RectTransform& b = Child(list, "B", {200.0f, 80.0f});
    Object& hidden = *Child(list, "Hidden", {100.0f, 999.0f}).GetObject();
    // An inactive child takes neither height nor spacing, so C follows B directly in the first set
    // of checks.
    hidden.SetActive(false);
    RectTransform& c = Child(list, "C", {100.0f, 30.0f});
    ui.Frame();

    // Heights are preferred; widths fill the 380 inside the padding.
    EXPECT_EQ(Placed(a), (Rect{-190.0f, 1000.0f - 20.0f - 50.0f, 380.0f, 50.0f}));
    // 75 is the top padding 20, A's 50 and one spacing of 5; for C, 160 adds B's 80 and another 5.
    EXPECT_EQ(Placed(b), (Rect{-190.0f, 1000.0f - 75.0f - 80.0f, 380.0f, 80.0f}));
    EXPECT_EQ(Placed(c), (Rect{-190.0f, 1000.0f - 160.0f - 30.0f, 380.0f, 30.0f}));
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 20.0f + 50.0f + 5.0f + 80.0f + 5.0f + 30.0f);

    // A child coming back takes its place at the next frame.
    hidden.SetActive(true);
    ui.Frame();
    // Hidden sits between B and C in child order, so C moves down by 999 plus one more spacing and
    // its top lands at -164.
    EXPECT_FLOAT_EQ(Placed(c).YMax(), 1000.0f - 160.0f - 999.0f - 5.0f);

    // Too little room for every preferred height: all shrink towards their minimum together.
    list.GetComponent<RectTransform>()->SetSizeDelta({400.0f, 600.0f});
    // The preferred heights, spacing and padding now add up to 1194 against a height of 600. Only
    // bounds are checked, not the exact share each child loses.
    ui.Frame();
    EXPECT_LT(Placed(c).height, 30.0f);
    EXPECT_GT(Placed(c).height, 0.0f);
}

TEST_F(Layout, HorizontalGroupSharesSurplusByFlexibleSize)
{
    Object& row = ui.MakeRect("Row", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {700.0f, 100.0f});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10.0f);
    RectTransform& fixed = Child(row, "Fixed", {100.0f, 100.0f});
    RectTransform& one = Child(row, "One", {100.0f, 100.0f}, 1.0f);
    RectTransform& three = Child(row, "Three", {100.0f, 100.0f}, 3.0f);
    ui.Frame();
    // 700 - 300 preferred - 20 spacing = 380 surplus, shared 1 : 3.
    EXPECT_FLOAT_EQ(fixed.Size().x, 100.0f);
    // One gets 100 + 380 / 4 = 195 and Three gets 100 + 380 * 3 / 4 = 385, while Fixed stays at
    // its preferred 100.
    EXPECT_FLOAT_EQ(one.Size().x, 195.0f);
    EXPECT_FLOAT_EQ(three.Size().x, 385.0f);
    // 100 + 10 + 195 + 10 + 385 uses up all 700, so the last child ends at the row's right edge,
    // half of 700 from the centre.
    EXPECT_FLOAT_EQ(Placed(three).XMax(), 350.0f);
}

TEST_F(Layout, ContentSizeFitterWrapsAGroup)
{
    Object& list
        = ui.MakeRect("List", *canvas.GetObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {300.0f, 10.0f}, {0.5f, 1.0f});
    // The list starts only 10 high, so the expected 270 can only come from the fitter reading the
    // group's preferred height. The fifth row then adds 60 and one spacing, giving 340.
    list.AddComponent<VerticalLayoutGroup>().SetSpacing(10.0f);
    list.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i)
        Child(list, "Row" + std::to_string(i), {100.0f, 60.0f});
    ui.Frame();
    EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->Size().y, 4 * 60.0f + 3 * 10.0f);
    Child(list, "Row4", {100.0f, 60.0f});
    ui.Frame();
    EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->Size().y, 5 * 60.0f + 4 * 10.0f);
}

TEST_F(Layout, GridFillsRowsFromTheCorner)
{
    Object& grid = ui.MakeRect("Grid", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {330.0f, 500.0f});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.SetCellSize({100.0f, 50.0f});
    layout.SetSpacing({15.0f, 10.0f});
    std::vector<RectTransform*> cells;
    // The cells carry no LayoutElement; their size comes from the grid's cell size alone.
    for (int i = 0; i < 7; ++i)
        cells.push_back(
            ui.MakeRect("Cell" + std::to_string(i), grid, {0.5f, 0.5f}, {0.5f, 0.5f}).GetComponent<RectTransform>());
    ui.Frame();
    // 330 fits 2 columns of 100 + 15 (3 would need 330 + 15 - 15 = 330: it fits exactly, so 3).
    EXPECT_EQ(Placed(*cells[0]), (Rect{-165.0f, 200.0f, 100.0f, 50.0f}));
    // Columns step by 100 + 15, so the third starts at -165 + 230 = 65. Rows step by 50 + 10,
    // which puts cell 3 at 200 - 60 = 140.
    EXPECT_EQ(Placed(*cells[2]), (Rect{65.0f, 200.0f, 100.0f, 50.0f}));
    EXPECT_EQ(Placed(*cells[3]), (Rect{-165.0f, 140.0f, 100.0f, 50.0f}));
    EXPECT_FLOAT_EQ(layout.PreferredHeight(), 3 * 50.0f + 2 * 10.0f);

    layout.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    layout.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    ui.Frame();
    // Two columns filled from the right: cell 0 takes the right-hand column and cell 1 the left,
    // while the block itself stays at the grid's left edge. Cell 6 opens the fourth row, three
    // steps of 60 below the top at 250.
    EXPECT_FLOAT_EQ(Placed(*cells[0]).x, -165.0f + 115.0f);
    EXPECT_FLOAT_EQ(Placed(*cells[1]).x, -165.0f);
    EXPECT_FLOAT_EQ(Placed(*cells[6]).YMax(), 250.0f - 3 * 60.0f);
}
