/*
 * Checks the triangles an Image builds and the sprites an atlas packs by measuring geometry and
 * pixels, with no reference pictures. The image tests each set up one Image on a canvas and read
 * its mesh, mostly through two helpers: one sums triangle areas, the other asks whether a point is
 * covered. The fill test needs both, since the area shows how much is drawn and the points show on
 * which side. The atlas test reads back the packed rectangles and their pixels instead.
 */
#include "engine/ui/Image.h"

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fmt/format.h>

using namespace Engine;
using Engine::Testing::UiWorld;

namespace {

// Area covered by a graphic's triangles (in its local units).
float MeshArea(const UiMesh& mesh)
{
    // Half the cross product of two edges is a triangle's area, and fabs makes the winding
    // irrelevant. Overlapping triangles count twice, so an overlap shows up as too large a sum.
    float area = 0.0f;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Whether a local point is covered by some triangle.
bool Covers(const UiMesh& mesh, Vector2 p)
{
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Each value tells by its sign on which side of one edge the point lies. Inside the
        // triangle the signs agree, whichever way it is wound.
        const float d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        const float d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        const float d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        // Zero counts as neither sign, so a point exactly on an edge is covered.
        if (!(negative && positive))
            return true;
    }
    return false;
}

} // namespace

// Filled images draw exactly the asked share of their rectangle, from the
// asked side; the points checked sit on either side of the fill's edge.
TEST(ImageFill, CoversTheFillAmountFromItsOrigin)
{
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside, outside; // local points of a 200 x 100 rectangle centred on 0
    };
    using M = Image::FillMethod;
    // For example, a horizontal fill of 0.25 from the right covers x from 50 to 100, so 80 is
    // inside and 20 outside. The full fill has no uncovered point in the rectangle, so its outside
    // point lies far beyond it.
    const Case cases[] = {
        {M::Horizontal, 0, true, 0.5f, {-50, 0}, {50, 0}},
        {M::Horizontal, 1, true, 0.25f, {80, 0}, {20, 0}},
        {M::Vertical, 0, true, 0.5f, {0, -25}, {0, 25}},
        {M::Vertical, 1, true, 0.5f, {0, 25}, {0, -25}},
        // 360 from the bottom, clockwise: half covers the left side.
        {M::Radial360, 0, true, 0.5f, {-60, 10}, {60, 10}},
        {M::Radial360, 0, false, 0.5f, {60, 10}, {-60, 10}},
        {M::Radial360, 2, true, 0.25f, {40, 40}, {-40, 40}},
        {M::Radial360, 0, true, 1.0f, {90, 45}, {1000, 0}},
        // 180 round the bottom edge's middle, clockwise from the left.
        {M::Radial180, 0, true, 0.5f, {-60, 30}, {60, 30}},
        // 90 round the bottom-left corner, clockwise from straight up.
        {M::Radial90, 0, true, 0.5f, {-90, 40}, {80, 10}},
    };
    UiWorld ui;
    Canvas& canvas = ui.MakeCanvas();
    Image& image = ui.MakeImage("Fill", *canvas.GetObject(), {}, {200.0f, 100.0f});
    image.SetType(Image::Type::Filled);
    // One image serves all the cases, so this also relies on the setters making the next Mesh()
    // call reflect the new values.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin << " amount "
                                        << c.amount << (c.clockwise ? " cw" : " ccw"));
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        const UiMesh& mesh = image.Mesh();
        // Radial fills are held to area, not angle: half of the 90 sweep must cover 10000 units,
        // which means ending on the diagonal. A true 45 degree cut from the corner would cover
        // only 5000.
        EXPECT_NEAR(MeshArea(mesh), 200.0f * 100.0f * c.amount, 1.0f);
        EXPECT_TRUE(Covers(mesh, c.inside));
        EXPECT_FALSE(Covers(mesh, c.outside));
    }
    image.SetFillAmount(0.0f);
    EXPECT_TRUE(image.Mesh().Empty());
    // NaN compares false with everything, so a plain clamp can let it through; the amount must
    // read 0 afterwards.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.FillAmount(), 0.0f);
}

TEST(ImageSliced, BordersKeepTheirSizeAndTheMiddleStretches)
{
    UiWorld ui;
    Canvas& canvas = ui.MakeCanvas();
    auto texture = std::make_shared<Texture>(32, 32);
    auto atlas = SpriteAtlas::Pack("Panels", {{"Panel", texture, Vector4{8, 8, 8, 8}}});
    ASSERT_TRUE(atlas);
    Image& image = ui.MakeImage("Panel", *canvas.GetObject(), {}, {300.0f, 100.0f});
    image.SetSprite(*atlas, "Panel");
    image.SetType(Image::Type::Sliced);
    const UiMesh& mesh = image.Mesh();
    // Nine cells with four vertices each: neighbouring cells share none.
    ASSERT_EQ(mesh.Vertices().size(), 9u * 4u);
    // The bottom-left cell is 8 x 8 units; the middle one 284 x 84.
    std::vector<float> xs;
    for (const UiVertex& v : mesh.Vertices())
        xs.push_back(v.position.x);
    // Sorting first matters, as unique drops only adjacent duplicates. What remains is the column
    // edges: half of 300 is 150, and 150 - 8 = 142.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-150.0f, -142.0f, 142.0f, 150.0f}));
    EXPECT_FLOAT_EQ(MeshArea(mesh), 300.0f * 100.0f);

    // Smaller than both borders: they shrink rather than overlap.
    image.GetRectTransform()->SetSizeDelta({10.0f, 10.0f});
    // Two borders of 8 need 16 units where only 10 exist; at full size the corner cells would
    // overlap and lift the sum above 100.
    EXPECT_NEAR(MeshArea(image.Mesh()), 100.0f, 1e-3f);
    image.SetFillCenter(false);
    image.GetRectTransform()->SetSizeDelta({100.0f, 100.0f});
    // The hollow middle is 100 - 8 - 8 = 84 units a side, which leaves 10000 - 7056 = 2944.
    EXPECT_NEAR(MeshArea(image.Mesh()), 100.0f * 100.0f - 84.0f * 84.0f, 1e-2f);
}

TEST(ImageSimple, PreserveAspectFitsTheSpriteInside)
{
    UiWorld ui;
    Canvas& canvas = ui.MakeCanvas();
    auto sprite = Sprite::FromTexture(std::make_shared<Texture>(64, 32));
    Image& image = ui.MakeImage("Icon", *canvas.GetObject(), {}, {100.0f, 100.0f});
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    // Width is the tighter side: 100 / 64 = 1.5625, and 32 * 1.5625 = 50 units of height.
    EXPECT_NEAR(MeshArea(image.Mesh()), 100.0f * 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(image.PreferredWidth(), 64.0f);
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform()->Size(), (Vector2{64.0f, 32.0f}));
}

TEST(SpriteAtlasPacking, KeepsEveryImageAndItsPixels)
{
    std::vector<SpriteAtlas::Source> sources;
    for (int i = 0; i < 12; ++i) {
        auto texture = std::make_shared<Texture>(10 + i * 3, 20 + (i % 4) * 7, Color{i / 12.0f, 0.5f, 1.0f, 1.0f});
        // The red corner pixel reveals a sprite that was packed shifted or flipped, and the fill
        // colour, different for each i, reveals a swapped one.
        texture->SetPixel(0, 0, Color::Red());
        sources.push_back({fmt::format("s{}", i), texture, {}});
    }
    // A source without a texture is left out while the rest still pack, hence 12 sprites from 13
    // sources.
    sources.push_back({"missing", nullptr, {}});
    auto atlas = SpriteAtlas::Pack("Icons", sources);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Count(), 12u);
    EXPECT_FALSE(atlas->GetSprite("missing"));
    std::vector<Rect> placed;
    for (int i = 0; i < 12; ++i) {
        SpritePtr sprite = atlas->GetSprite(fmt::format("s{}", i));
        ASSERT_TRUE(sprite);
        const TextureRect r = sprite->Rect();
        EXPECT_EQ(r.width, static_cast<float>(10 + i * 3));
        const Color corner = atlas->GetTexture()->GetPixel(int(r.x), int(r.y));
        EXPECT_EQ(corner, Color::Red());
        const Color middle = atlas->GetTexture()->GetPixel(int(r.x + r.width / 2), int(r.y + r.height / 2));
        // The tolerance is one step of an 8-bit channel, since i / 12 is rarely an exact multiple
        // of 1/255.
        EXPECT_NEAR(middle.r, i / 12.0f, 1.0f / 255.0f);
        const Rect rect{r.x, r.y, r.width, r.height};
        for (const Rect& other : placed)
            EXPECT_FALSE(rect.Overlaps(other));
        placed.push_back(rect);
    }
}
