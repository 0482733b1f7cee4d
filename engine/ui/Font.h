#pragma once

#include "engine/ui/GlyphAtlas.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Which regional face of a CJK collection a font uses. Noto Sans CJK keeps one
// face per region in each .ttc, in this order; the same code point is drawn
// the way readers of that region expect.
enum class CjkRegion { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

// One face of a font file.
struct FontFaceSource {
    std::filesystem::path file;
    int faceIndex = 0;
    // A collection with one face per CjkRegion (in the enum's order): the face
    // used follows the font's region instead of faceIndex.
    bool regional = false;
};

// Line metrics at one size, in the size's units (canvas units for UI text).
struct FontMetrics {
    float ascent = 0.0f; // baseline to the top of the line
    float descent = 0.0f; // baseline to the bottom of the line (positive)
    float lineHeight = 0.0f; // baseline to baseline
};

// Counters of one font's caches, for benchmarks and tuning.
struct FontStats {
    std::uint64_t shapeHits = 0;
    std::uint64_t shapeMisses = 0;
    std::uint64_t glyphsRasterised = 0;
    std::uint64_t atlasResets = 0;
    double ShapeHitRate() const
    {
        const auto total = shapeHits + shapeMisses;
        return total == 0 ? 0.0 : static_cast<double>(shapeHits) / static_cast<double>(total);
    }
};

// A font asset: a chain of faces tried per character (fallbacks), one chain
// for regular text and one for bold, shaped with HarfBuzz and rasterised with
// FreeType into the font's glyph atlas. The default font is Noto Sans (Latin,
// Cyrillic, Greek, Turkish) followed by Noto Sans CJK (Chinese, Japanese,
// Korean), both found on the system.
//
// Measurement works without a window or GPU: shaping and metrics come from
// the font files alone, unhinted and in font units, so a text measures the
// same on every machine and at every screen size. Only the glyph bitmaps
// depend on the pixel size the text is shown at.
//
// A font that could open none of its files is still usable: it measures every
// text as empty, and says so once in the log.
class Font {
public:
    // Faces are opened on first use; missing or broken files are logged once
    // and skipped. A bold chain that lacks a character falls back to the
    // regular chain, emboldened.
    static std::shared_ptr<Font> Create(
        std::string name, std::vector<FontFaceSource> regular, std::vector<FontFaceSource> bold = {});
    // Noto Sans + Noto Sans CJK (regular and bold) from the system's font folders.
    static std::shared_ptr<Font> CreateSystemDefault(CjkRegion region = CjkRegion::Japanese);
    // The path of a font file by name ("NotoSans-Regular.ttf") under the
    // system's font folders (or $SKYPORT_FONT_DIR), or nullopt.
    static std::optional<std::filesystem::path> FindSystemFont(std::string_view fileName);
    // The region a text language reads CJK in: "ja", "ko", "zh-cn" (and other
    // simplified codes), "zh-tw" (and "zh-hk"); any other code gives Japanese.
    static CjkRegion RegionForLanguage(std::string_view languageCode);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const;

    // Switches the regional faces (on a language change). Texts using the font
    // lay themselves out again (Version changes).
    CjkRegion Region() const;
    void SetCjkRegion(CjkRegion region);

    // --- measurement --------------------------------------------------------
    // Metrics of the first usable regular face (a plain 0.8/0.2/1.2 em when none).
    FontMetrics Metrics(float size) const;
    // Some face of the style's chain (or the regular chain) has a glyph for it.
    bool HasCharacter(char32_t c, FontStyle style = FontStyle::Normal) const;
    // The highest point of the character's glyph above the baseline at this
    // size; 0 when no face has the character.
    float GlyphTop(char32_t c, float size, FontStyle style = FontStyle::Normal) const;
    // Rasterises the glyphs of a text into the atlas ahead of time (at
    // size x pixelsPerUnit pixels).
    void RequestCharacters(std::string_view text, float size, FontStyle style, float pixelsPerUnit = 1.0f);

    // --- atlas and caches ---------------------------------------------------------
    GlyphAtlas& Atlas();
    // Grows when glyphs drawn earlier are no longer valid (region switched,
    // atlas full and cleared): texts built with an older version rebuild.
    std::uint64_t Version() const;
    const FontStats& Stats() const;
    void ResetStats();

    // --- for the text generator ---------------------------------------------------
    // Shaped glyph in ems: multiply by the font size.
    struct ShapedGlyph {
        std::uint32_t glyph = 0;
        std::uint32_t cluster = 0; // index into the shaped run of the first code point it draws
        float advance = 0.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };
    using ShapedRun = std::shared_ptr<const std::vector<ShapedGlyph>>;
    struct FaceChoice {
        int face = -1; // index into the font's faces; -1: no usable face at all
        bool syntheticBold = false; // bold asked, regular face drawn emboldened
    };
    // A glyph as rasterised: atlas page, texture coordinates and the bitmap's
    // placement in pixels relative to the pen position on the baseline.
    struct RasterGlyph {
        bool valid = false; // false: nothing to draw (a space, a failed glyph)
        int page = 0;
        float uv[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float left = 0.0f;
        float top = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    // Glyph outline box in ems (y up from the baseline).
    struct GlyphBox {
        float xMin = 0.0f, yMin = 0.0f, xMax = 0.0f, yMax = 0.0f;
    };

    // The face that draws c: the style's chain first, then the regular one.
    // Spaces and combining marks stay with previousFace when it has them, so
    // runs are not split needlessly. Falls back to the first usable face (its
    // missing-glyph box) when no face has c.
    FaceChoice FaceFor(char32_t c, FontStyle style, int previousFace) const;
    // Shapes a run that one face draws (cached by face and text).
    ShapedRun Shape(int face, std::u32string_view run);
    GlyphBox Bounds(int face, std::uint32_t glyph) const;
    RasterGlyph Rasterize(int face, std::uint32_t glyph, int pixelSize, bool syntheticBold);

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

using FontPtr = std::shared_ptr<Font>;

} // namespace Engine
