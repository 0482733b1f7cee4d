/*
 * Turns code points into shaped glyphs and atlas bitmaps, opening font files on first use. FaceFor
 * picks a face, Shape runs HarfBuzz on text for that face and gives positions in ems, and
 * Rasterize has FreeType draw a glyph at one pixel size into the atlas. Impl caches each of these
 * results by face index, so the face list must keep its order after Create. Switching region or
 * running out of atlas space empties the caches together and raises the version. Rasterize leaves
 * new pixels unpublished until the atlas is flushed.
 */
#include "engine/ui/Font.h"

#include "engine/base/Log.h"
#include "engine/ui/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <system_error>
#include <tuple>
#include <unordered_map>

namespace Engine {

namespace {

constexpr std::size_t ShapeCacheCapacity = 16384;

// HarfBuzz's language tags for the regional faces; other faces shape as
// English so the result never depends on the machine's locale.
const char* RegionLanguage(CjkRegion region)
{
    switch (region) {
    case CjkRegion::Japanese: return "ja";
    case CjkRegion::Korean: return "ko";
    case CjkRegion::SimplifiedChinese: return "zh-Hans";
    case CjkRegion::TraditionalChinese: return "zh-Hant";
    }
    // Reached only by a value outside the enum.
    return "ja";
}

bool IsSpace(char32_t c)
{
    // FaceFor can keep these in the previous face's run. The range stops at U+200B because
    // AttachesToPrevious takes the joiners that follow it.
    return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B);
}

// Combining marks, joiners and variation selectors belong to the character before them.
bool AttachesToPrevious(char32_t c)
{
    // The joiners are format characters rather than marks, so the category test below would miss
    // them.
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF))
        return true;
    const hb_unicode_general_category_t category = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK
        || category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK
        || category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
}

// One file in a chain with the HarfBuzz and FreeType handles opened from it. There is no
// destructor, so copies made as the vector grows release nothing; the handles are freed only by
// Close.
struct Face {
    FontFaceSource source;
    bool bold = false; // from the bold chain
    // Set at the first attempt, so a failed file is neither read nor logged again until Close
    // resets it.
    bool tried = false;
    bool usable = false;
    int openedIndex = -1;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    FT_Face ftFace = nullptr;
    // Size last set on ftFace, 0 for none; Rasterize compares against it to avoid setting the same
    // size twice.
    int ftPixelSize = 0;
    float upem = 1000.0f;

    void Close()
    {
        if (hbFont)
            hb_font_destroy(hbFont);
        if (hbFace)
            hb_face_destroy(hbFace);
        if (blob)
            hb_blob_destroy(blob);
        if (ftFace)
            FT_Done_Face(ftFace);
        hbFont = nullptr, hbFace = nullptr, blob = nullptr, ftFace = nullptr;
        tried = usable = false;
        ftPixelSize = 0;
    }
};

// Identifies one bitmap. Glyph numbers mean something only within their face, and the emboldened
// form of a glyph needs an entry of its own.
struct RasterKey {
    int face;
    std::uint32_t glyph;
    int pixelSize;
    bool bold;
    bool operator<(const RasterKey& o) const
    {
        return std::tie(face, glyph, pixelSize, bold) < std::tie(o.face, o.glyph, o.pixelSize, o.bold);
    }
};

} // namespace

struct Font::Impl {
    std::string name;
    CjkRegion region = CjkRegion::Japanese;
    std::vector<Face> faces; // regular chain, then bold chain
    // With two regular and two bold files this is 2: faces 0 and 1 are regular, 2 and 3 bold.
    std::size_t regularCount = 0;
    FT_Library library = nullptr;
    // Reused by every Shape call, so two threads must not shape with the same font at once.
    hb_buffer_t* buffer = nullptr;
    GlyphAtlas atlas;
    std::uint64_t version = 1;
    FontStats stats;
    bool reportedUnusable = false;
    std::unordered_map<std::u32string, ShapedRun> shapes;
    std::map<RasterKey, RasterGlyph> rasters;
    // Face chosen per (style chain, code point), cached: fallback search is per character.
    std::unordered_map<std::uint64_t, FaceChoice> choices;

    ~Impl()
    {
        // Faces go before the library: FT_Done_FreeType frees the faces still belonging to it, and
        // FT_Done_Face would then work on freed memory.
        for (Face& face : faces)
            face.Close();
        if (buffer)
            hb_buffer_destroy(buffer);
        if (library)
            FT_Done_FreeType(library);
    }

    // Reads the region at the time of opening, which is why a region switch only has to close the
    // regional faces: Korean makes the next Open use index 1.
    int IndexOf(const Face& face) const
    {
        return face.source.regional ? static_cast<int>(region) : face.source.faceIndex;
    }

    bool Open(Face& face)
    {
        if (face.tried)
            return face.usable;
        face.tried = true;
        const std::string path = face.source.file.string();
        const int index = IndexOf(face);
        face.openedIndex = index;
        // The first face to be opened starts FreeType, and the others share that library.
        if (library == nullptr && FT_Init_FreeType(&library) != 0) {
            Log::Error("UI", "FreeType failed to start; text is not drawn");
            library = nullptr;
            return false;
        }
        // This variant returns null on failure, where the plain one would return an empty blob
        // that looks like a success.
        face.blob = hb_blob_create_from_file_or_fail(path.c_str());
        if (face.blob == nullptr) {
            Log::Warning("UI", fmt::format("font file '{}' of font '{}' cannot be read; skipped", path, name));
            return false;
        }
        const unsigned faceCount = hb_face_count(face.blob);
        // The sign is tested before the cast, which would turn -1 into a huge index. A count of 0
        // is raised to 1 so that FreeType decides about index 0.
        if (index < 0 || static_cast<unsigned>(index) >= std::max(faceCount, 1u)
            || FT_New_Face(library, path.c_str(), index, &face.ftFace) != 0) {
            Log::Warning("UI", fmt::format("font file '{}' has no usable face {}; skipped", path, index));
            face.ftFace = nullptr;
            face.Close();
            // Close has just cleared this flag; without setting it again every lookup would reopen
            // and log the broken file.
            face.tried = true;
            return false;
        }
        face.hbFace = hb_face_create(face.blob, static_cast<unsigned>(index));
        // At least 1, because all conversions to ems divide by it.
        face.upem = static_cast<float>(std::max(1u, hb_face_get_upem(face.hbFace)));
        face.hbFont = hb_font_create(face.hbFace);
        // Font units throughout: results scale exactly with the text size.
        hb_font_set_scale(face.hbFont, static_cast<int>(face.upem), static_cast<int>(face.upem));
        face.usable = true;
        return true;
    }

    // Opens the face if needed. Glyph 0 is the missing-glyph box, so a mapping to it counts as not
    // having the character.
    bool Has(Face& face, char32_t c)
    {
        hb_codepoint_t glyph = 0;
        return Open(face) && hb_font_get_nominal_glyph(face.hbFont, c, &glyph) && glyph != 0;
    }

    // Searches in storage order, so a bold face is returned only when no regular face opens. The
    // error is logged once per font, however often this is asked.
    int FirstUsable()
    {
        for (std::size_t i = 0; i < faces.size(); ++i)
            if (Open(faces[i]))
                return static_cast<int>(i);
        if (!reportedUnusable) {
            reportedUnusable = true;
            Log::Error("UI", fmt::format("font '{}' has no usable face; its texts stay empty", name));
        }
        return -1;
    }

    // Rasters hold page numbers and texture coordinates, so they cannot outlive the atlas
    // contents. Shapes and choices go too, since after a region switch the same face index can
    // have other glyph numbers and other coverage. Open faces are left as they are.
    void Invalidate()
    {
        atlas.Clear();
        rasters.clear();
        shapes.clear();
        choices.clear();
        ++version;
    }
};

Font::Font(std::unique_ptr<Impl> impl)
    : _impl(std::move(impl))
{
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Create(
    std::string name, std::vector<FontFaceSource> regular, std::vector<FontFaceSource> bold)
{
    auto impl = std::make_unique<Impl>();
    impl->name = std::move(name);
    for (auto& source : regular)
        impl->faces.push_back(Face{std::move(source), false});
    // Must be taken between the two loops, as it marks where the bold chain starts.
    impl->regularCount = impl->faces.size();
    for (auto& source : bold)
        impl->faces.push_back(Face{std::move(source), true});
    impl->buffer = hb_buffer_create();
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

std::optional<std::filesystem::path> Font::FindSystemFont(std::string_view fileName)
{
    std::vector<std::filesystem::path> folders;
    // The custom folder comes first, so a file there wins over an installed one of the same name.
    if (const char* custom = std::getenv("SKYPORT_FONT_DIR"))
        folders.emplace_back(custom);
    folders.emplace_back("/usr/share/fonts/truetype/noto");
    folders.emplace_back("/usr/share/fonts/opentype/noto");
    folders.emplace_back("/usr/local/share/fonts");
    // Passing an error code makes an unreadable or absent folder count as a miss instead of
    // throwing.
    std::error_code error;
    for (const auto& folder : folders) {
        const auto candidate = folder / fileName;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    // Other distributions keep the same files elsewhere under the fonts folder.
    const std::filesystem::path root("/usr/share/fonts");
    if (!std::filesystem::is_directory(root, error))
        return std::nullopt;
    // A failed step sets the error and ends the search with no result; folders that deny
    // permission are passed over.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().filename() == fileName)
            return it->path();
    }
    return std::nullopt;
}

std::shared_ptr<Font> Font::CreateSystemDefault(CjkRegion region)
{
    // A missing file is left out of its chain rather than stored, so the remaining faces move up.
    const auto find = [](const char* file, std::vector<FontFaceSource>& chain, bool regional) {
        if (auto path = FindSystemFont(file))
            chain.push_back(FontFaceSource{*path, 0, regional});
        else
            Log::Warning("UI", fmt::format("system font '{}' not found; its scripts fall back", file));
    };
    std::vector<FontFaceSource> regular, bold;
    // Order decides who draws a shared character: Latin letters come from Noto Sans even though
    // the CJK face may have them as well.
    find("NotoSans-Regular.ttf", regular, false);
    find("NotoSansCJK-Regular.ttc", regular, true);
    find("NotoSans-Bold.ttf", bold, false);
    find("NotoSansCJK-Bold.ttc", bold, true);
    auto font = Create("Noto Sans", std::move(regular), std::move(bold));
    // Can be set directly because Create opens no face and fills no cache, so there is nothing to
    // invalidate.
    font->_impl->region = region;
    return font;
}

CjkRegion Font::RegionForLanguage(std::string_view code)
{
    std::string lower(code);
    // The unsigned parameter matters: tolower is undefined for negative char values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::replace(lower.begin(), lower.end(), '_', '-');
    if (lower.starts_with("ko"))
        return CjkRegion::Korean;
    // Tested before the general "zh" prefix, which would claim these too: "zh_TW" has become
    // "zh-tw" by now and gives TraditionalChinese, while "zh-CN" falls through to
    // SimplifiedChinese.
    if (lower == "zh-tw" || lower == "zh-hk" || lower == "zh-mo" || lower == "zh-hant")
        return CjkRegion::TraditionalChinese;
    if (lower.starts_with("zh"))
        return CjkRegion::SimplifiedChinese;
    return CjkRegion::Japanese;
}

const std::string& Font::Name() const
{
    return _impl->name;
}

CjkRegion Font::Region() const
{
    return _impl->region;
}

void Font::SetCjkRegion(CjkRegion region)
{
    // Without this return, setting the same region again would make every text rebuild.
    if (region == _impl->region)
        return;
    _impl->region = region;
    for (Face& face : _impl->faces)
        if (face.source.regional)
            face.Close();
    _impl->Invalidate();
}

GlyphAtlas& Font::Atlas()
{
    return _impl->atlas;
}

std::uint64_t Font::Version() const
{
    return _impl->version;
}

const FontStats& Font::Stats() const
{
    return _impl->stats;
}

void Font::ResetStats()
{
    _impl->stats = {};
}

FontMetrics Font::Metrics(float size) const
{
    FontMetrics metrics{0.8f * size, 0.2f * size, 1.2f * size};
    // Looks at the regular chain only, so bold and regular text of one size get the same line
    // height.
    const int first = [&] {
        for (std::size_t i = 0; i < _impl->regularCount; ++i)
            if (_impl->Open(_impl->faces[i]))
                return static_cast<int>(i);
        return -1;
    }();
    if (first < 0)
        return metrics;
    const Face& face = _impl->faces[static_cast<std::size_t>(first)];
    hb_font_extents_t extents{};
    if (!hb_font_get_h_extents(face.hbFont, &extents))
        return metrics;
    const float scale = size / face.upem;
    metrics.ascent = static_cast<float>(extents.ascender) * scale;
    // HarfBuzz gives the descender as negative below the baseline. With 1000 units per em,
    // ascender 1000, descender -300 and no line gap, size 20 yields 20, 6 and a line height of 26.
    metrics.descent = static_cast<float>(-extents.descender) * scale;
    metrics.lineHeight = metrics.ascent + metrics.descent + static_cast<float>(extents.line_gap) * scale;
    return metrics;
}

Font::FaceChoice Font::FaceFor(char32_t c, FontStyle style, int previousFace) const
{
    Impl& impl = *_impl;
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    // A space after a character from face 1 stays in face 1 even if face 0 has one, giving one run
    // instead of three. This answer depends on the neighbour, so it is returned without being
    // cached.
    if (previousFace >= 0 && static_cast<std::size_t>(previousFace) < impl.faces.size()
        && (IsSpace(c) || AttachesToPrevious(c))) {
        Face& previous = impl.faces[static_cast<std::size_t>(previousFace)];
        // The weight must match because the result says no synthetic bold; a regular face standing
        // in for bold goes through the search below.
        if (previous.bold == bold && impl.Has(previous, c))
            return FaceChoice{previousFace, false};
    }
    // The lowest bit holds the weight: U+0041 gives 0x82 for regular and 0x83 for bold. Italic
    // shares the regular entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(c) << 1) | (bold ? 1u : 0u);
    if (auto it = impl.choices.find(key); it != impl.choices.end())
        return it->second;
    FaceChoice choice;
    if (bold) {
        for (std::size_t i = impl.regularCount; i < impl.faces.size() && choice.face < 0; ++i)
            if (impl.Has(impl.faces[i], c))
                choice = FaceChoice{static_cast<int>(i), false};
    }
    // Reached for bold only when the bold chain lacks the character, hence the flag that asks
    // Rasterize to embolden.
    for (std::size_t i = 0; i < impl.regularCount && choice.face < 0; ++i)
        if (impl.Has(impl.faces[i], c))
            choice = FaceChoice{static_cast<int>(i), bold};
    if (choice.face < 0) // nobody has it: the first face's missing-glyph box shows the gap
        choice = FaceChoice{impl.FirstUsable(), false};
    impl.choices.emplace(key, choice);
    return choice;
}

bool Font::HasCharacter(char32_t c, FontStyle style) const
{
    const FaceChoice choice = FaceFor(c, style, -1);
    // FaceFor also returns a face when none has the character, so the face must be asked again.
    return choice.face >= 0 && _impl->Has(_impl->faces[static_cast<std::size_t>(choice.face)], c);
}

Font::ShapedRun Font::Shape(int faceIndex, std::u32string_view run)
{
    Impl& impl = *_impl;
    // Shared, non-null result for invalid input, so callers can walk it without a null check.
    static const auto empty = std::make_shared<const std::vector<ShapedGlyph>>();
    if (faceIndex < 0 || static_cast<std::size_t>(faceIndex) >= impl.faces.size() || run.empty())
        return empty;
    // The face index goes in front of the text, so the same text shaped by two faces gets two
    // entries.
    std::u32string key;
    key.reserve(run.size() + 1);
    key.push_back(static_cast<char32_t>(faceIndex));
    key.append(run);
    if (auto it = impl.shapes.find(key); it != impl.shapes.end()) {
        ++impl.stats.shapeHits;
        return it->second;
    }
    ++impl.stats.shapeMisses;
    Face& face = impl.faces[static_cast<std::size_t>(faceIndex)];
    if (!impl.Open(face))
        return empty;

    hb_buffer_t* buffer = impl.buffer;
    // Clearing also drops the direction, language and script of the previous run, so they are set
    // anew each time.
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(run.data()), static_cast<int>(run.size()), 0,
        static_cast<int>(run.size()));
    // Direction and language are set before the guess, which fills in only what is unset; here
    // that leaves the script, taken from the text.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    const char* language = face.source.regional ? RegionLanguage(impl.region) : "en";
    hb_buffer_set_language(buffer, hb_language_from_string(language, -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face.hbFont, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    auto glyphs = std::make_shared<std::vector<ShapedGlyph>>();
    glyphs->reserve(count);
    // An advance of 600 units in a face of 1000 per em becomes 0.6, or 12 at size 20. One cached
    // run therefore serves every text size.
    const float toEm = 1.0f / face.upem;
    for (unsigned i = 0; i < count; ++i) {
        glyphs->push_back(
            ShapedGlyph{infos[i].codepoint, infos[i].cluster, static_cast<float>(positions[i].x_advance) * toEm,
                static_cast<float>(positions[i].x_offset) * toEm, static_cast<float>(positions[i].y_offset) * toEm});
    }
    // A full cache is emptied as a whole. Runs that callers still hold survive through their
    // shared pointers.
    if (impl.shapes.size() >= ShapeCacheCapacity)
        impl.shapes.clear();
    impl.shapes.emplace(std::move(key), glyphs);
    return glyphs;
}

Font::GlyphBox Font::Bounds(int faceIndex, std::uint32_t glyph) const
{
    if (faceIndex < 0 || static_cast<std::size_t>(faceIndex) >= _impl->faces.size())
        return {};
    Face& face = _impl->faces[static_cast<std::size_t>(faceIndex)];
    hb_glyph_extents_t extents{};
    if (!_impl->Open(face) || !hb_font_get_glyph_extents(face.hbFont, glyph, &extents))
        return {};
    const float toEm = 1.0f / face.upem;
    GlyphBox box;
    box.xMin = static_cast<float>(extents.x_bearing) * toEm;
    box.xMax = static_cast<float>(extents.x_bearing + extents.width) * toEm;
    box.yMax = static_cast<float>(extents.y_bearing) * toEm;
    // HarfBuzz measures height downwards from the top, so it is normally negative: bearing 700 and
    // height -710 give yMax 0.7 and yMin -0.01 at 1000 units per em.
    box.yMin = static_cast<float>(extents.y_bearing + extents.height) * toEm;
    return box;
}

float Font::GlyphTop(char32_t c, float size, FontStyle style) const
{
    const FaceChoice choice = FaceFor(c, style, -1);
    if (choice.face < 0)
        return 0.0f;
    Face& face = _impl->faces[static_cast<std::size_t>(choice.face)];
    hb_codepoint_t glyph = 0;
    // Rules out the fallback face, whose missing-glyph box would otherwise be measured.
    if (!_impl->Has(face, c) || !hb_font_get_nominal_glyph(face.hbFont, c, &glyph))
        return 0.0f;
    return Bounds(choice.face, glyph).yMax * size;
}

Font::RasterGlyph Font::Rasterize(int faceIndex, std::uint32_t glyph, int pixelSize, bool syntheticBold)
{
    Impl& impl = *_impl;
    RasterGlyph result;
    if (faceIndex < 0 || static_cast<std::size_t>(faceIndex) >= impl.faces.size() || pixelSize <= 0)
        return result;
    // Clamped before the key is built, so requests for 600 and 512 pixels share one bitmap.
    pixelSize = std::min(pixelSize, 512);
    const RasterKey key{faceIndex, glyph, pixelSize, syntheticBold};
    if (auto it = impl.rasters.find(key); it != impl.rasters.end())
        return it->second;
    Face& face = impl.faces[static_cast<std::size_t>(faceIndex)];
    if (!impl.Open(face) || face.ftFace == nullptr)
        return result;
    if (face.ftPixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(face.ftFace, 0, static_cast<FT_UInt>(pixelSize)) != 0)
            return result;
        face.ftPixelSize = pixelSize;
    }
    FT_GlyphSlot slot = face.ftFace->glyph;
    // Light hinting changes only the bitmap, since advances come from HarfBuzz. Embedded bitmaps
    // are ignored so that there is an outline to embolden.
    if (FT_Load_Glyph(face.ftFace, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        // The failure is cached as an invalid glyph, so it is not attempted again until the caches
        // are cleared.
        impl.rasters.emplace(key, result);
        return result;
    }
    if (syntheticBold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // FreeType counts in 1/64 pixel, so the outline grows by 1/24 of the size: 48 pixels give
        // 128, which is 2 pixels.
        const FT_Pos strength = static_cast<FT_Pos>(pixelSize) * 64 / 24;
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        impl.rasters.emplace(key, result);
        return result;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    // A space has an empty bitmap; it takes no atlas room and is cached below as invalid.
    if (width > 0 && height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        auto allocated = impl.atlas.Allocate(width, height);
        if (!allocated) {
            Log::Warning("UI", fmt::format("glyph atlas of font '{}' is full; clearing it", impl.name));
            ++impl.stats.atlasResets;
            // Empties the atlas for a second try. The rendered bitmap belongs to the FreeType
            // face, which stays open, so it can still be written afterwards.
            impl.Invalidate();
            allocated = impl.atlas.Allocate(width, height);
            if (!allocated)
                return result;
        }
        impl.atlas.Write(*allocated, bitmap.buffer, bitmap.pitch);
        result.valid = true;
        result.page = allocated->page;
        GlyphAtlas::SlotUv(*allocated, result.uv);
        result.left = static_cast<float>(slot->bitmap_left);
        result.top = static_cast<float>(slot->bitmap_top);
        result.width = static_cast<float>(width);
        result.height = static_cast<float>(height);
        ++impl.stats.glyphsRasterised;
    }
    // Stored after any invalidation above, so the entry refers to the new atlas contents.
    impl.rasters.emplace(key, result);
    return result;
}

void Font::RequestCharacters(std::string_view text, float size, FontStyle style, float pixelsPerUnit)
{
    const std::u32string codes = Utf8::Decode(text);
    // Size 18 at 1.5 pixels per unit gives 27. The minimum of 1 matters because Rasterize rejects
    // 0.
    const int pixels = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
    int previous = -1;
    for (char32_t c : codes) {
        const FaceChoice choice = FaceFor(c, style, previous);
        previous = choice.face;
        if (choice.face < 0)
            continue;
        const std::u32string one(1, c);
        for (const ShapedGlyph& glyph : *Shape(choice.face, one))
            Rasterize(choice.face, glyph.glyph, pixels, choice.syntheticBold);
    }
    // One flush after the whole text publishes each touched page once instead of once per glyph.
    _impl->atlas.Flush();
}

} // namespace Engine
