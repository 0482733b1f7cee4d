/*
 * Lays out a string with a font and inline sprites, caches the result, and turns it into textured
 * quads. The setters store a property and go through Changed, which drops the cached layout and
 * sizes and requests a rebuild. PopulateMesh asks CachedGenerator for the layout, which is redone
 * only if the settings or the font's version differ from the last build. Preferred sizes come from
 * a second generator, so measuring does not disturb the quads kept for drawing.
 */
#include "engine/ui/Text.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Engine {

void Text::Changed(bool layout)
{
    if (layout) {
        _layoutValid = false;
        // A negative size means "not measured"; the Preferred methods test for it.
        _preferredWidth = _preferredHeight = -1.0f;
        SetLayoutDirty();
    }
    SetVerticesDirty();
}

void Text::SetText(std::string text)
{
    if (text == _text)
        return;
    _text = std::move(text);
    Changed(true);
}

void Text::SetFont(FontPtr font)
{
    _font = std::move(font);
    Changed(true);
}

FontPtr Text::EffectiveFont() const
{
    if (_font)
        return _font;
    if (GetObject() == nullptr)
        return nullptr;
    // The default font comes through the world, so without an owning object there is only the font
    // set here, or null.
    return UiSystem::Of(GetWorld()).DefaultFont();
}

void Text::SetFontSize(int size)
{
    // Raised to 1 before the comparison, so asking for 0 when the size is already 1 causes no
    // rebuild.
    size = std::max(1, size);
    if (size == _fontSize)
        return;
    _fontSize = size;
    Changed(true);
}

void Text::SetFontStyle(FontStyle style)
{
    _fontStyle = style;
    Changed(true);
}

void Text::SetSpriteAsset(SpriteAssetPtr asset)
{
    _spriteAsset = std::move(asset);
    Changed(true);
}

void Text::SetLineSpacing(float spacing)
{
    // A NaN stored here would never equal itself in UpToDate, and the layout would be redone on
    // each request.
    _lineSpacing = std::isfinite(spacing) ? spacing : 1.0f;
    Changed(true);
}

void Text::SetSupportRichText(bool value)
{
    _richText = value;
    Changed(true);
}

void Text::SetAlignment(TextAnchor alignment)
{
    _alignment = alignment;
    Changed(true);
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode)
{
    _horizontalOverflow = mode;
    Changed(true);
}

void Text::SetVerticalOverflow(VerticalWrapMode mode)
{
    _verticalOverflow = mode;
    Changed(true);
}

void Text::SetResizeTextForBestFit(bool value)
{
    _bestFit = value;
    Changed(true);
}

void Text::SetResizeTextRange(int minSize, int maxSize)
{
    _bestFitMin = std::max(1, minSize);
    // The upper limit is never below the lower: a range of 20 to 10 becomes 20 to 20.
    _bestFitMax = std::max(_bestFitMin, maxSize);
    Changed(true);
}

// The single source of settings for both drawing and measuring. A new property that affects layout
// must be filled in here and also compared in UpToDate, or changes to it may leave an old layout
// in use.
TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const
{
    TextGenerationSettings settings;
    settings.font = EffectiveFont();
    settings.spriteAsset = _spriteAsset;
    if (!settings.spriteAsset && GetObject() != nullptr)
        settings.spriteAsset = UiSystem::Of(GetWorld()).DefaultSpriteAsset();
    settings.fontSize = static_cast<float>(_fontSize);
    settings.fontStyle = _fontStyle;
    settings.lineSpacing = _lineSpacing;
    settings.richText = _richText;
    settings.alignment = _alignment;
    settings.horizontalOverflow = _horizontalOverflow;
    settings.verticalOverflow = _verticalOverflow;
    settings.resizeTextForBestFit = _bestFit;
    settings.resizeTextMinSize = _bestFitMin;
    settings.resizeTextMaxSize = _bestFitMax;
    settings.color = GetColor();
    settings.generationExtents = extents;
    if (const RectTransform* rect = GetRectTransform())
        settings.pivot = rect->Pivot();
    settings.pixelsPerUnit = PixelsPerUnit();
    return settings;
}

// Colour is left out on purpose of the comparison, as CachedGenerator lays out in white. The
// font's version is compared as well as its pointer, since the same font object can change its
// contents.
bool Text::UpToDate(const TextGenerationSettings& s) const
{
    const TextGenerationSettings& b = _builtWith;
    return _layoutValid && s.font == b.font && s.spriteAsset == b.spriteAsset && s.fontSize == b.fontSize
        && s.fontStyle == b.fontStyle && s.lineSpacing == b.lineSpacing && s.richText == b.richText
        && s.alignment == b.alignment && s.horizontalOverflow == b.horizontalOverflow
        && s.verticalOverflow == b.verticalOverflow && s.resizeTextForBestFit == b.resizeTextForBestFit
        && s.resizeTextMinSize == b.resizeTextMinSize && s.resizeTextMaxSize == b.resizeTextMaxSize
        && s.generationExtents == b.generationExtents && s.pivot == b.pivot && s.pixelsPerUnit == b.pixelsPerUnit
        && (s.font ? s.font->Version() : 0) == _builtVersion;
}

const TextGenerator& Text::CachedGenerator()
{
    const RectTransform* rect = GetRectTransform();
    TextGenerationSettings settings = GetGenerationSettings(rect ? rect->Size() : Vector2{});
    // Colour is applied per glyph when the mesh is built: lay out in white.
    settings.color = Color::White();
    if (!UpToDate(settings)) {
        _generator.Populate(_text, settings);
        _builtWith = settings;
        // Read after Populate, so a version change caused by the layout itself does not make the
        // fresh result look outdated.
        _builtVersion = settings.font ? settings.font->Version() : 0;
        _layoutValid = true;
    }
    return _generator;
}

float Text::PreferredWidth() const
{
    const FontPtr font = EffectiveFont();
    const std::uint64_t version = font ? font->Version() : 0;
    // Both sizes share one measured version, so both are dropped together; resetting just one
    // would leave the other looking current for the new version.
    if (version != _measuredVersion) {
        _measuredVersion = version;
        _preferredWidth = _preferredHeight = -1.0f;
    }
    if (_preferredWidth < 0.0f)
        _preferredWidth = _measure.GetPreferredWidth(_text, GetGenerationSettings(Vector2{}));
    return _preferredWidth;
}

float Text::PreferredHeight() const
{
    const RectTransform* rect = GetRectTransform();
    const float width = rect ? rect->Size().x : 0.0f;
    const FontPtr font = EffectiveFont();
    const std::uint64_t version = font ? font->Version() : 0;
    if (version != _measuredVersion) {
        _measuredVersion = version;
        _preferredWidth = _preferredHeight = -1.0f;
    }
    // Wrapped height depends on the width, so the cached height holds only for the width it was
    // measured at: going from 200 to 150 measures again.
    if (_preferredHeight < 0.0f || width != _preferredHeightWidth) {
        _preferredHeightWidth = width;
        _preferredHeight = _measure.GetPreferredHeight(_text, GetGenerationSettings(Vector2{width, 0.0f}));
    }
    return _preferredHeight;
}

// Polls for a font whose version moved since the last build. Changed clears _layoutValid, so
// repeated calls do nothing more until the layout has been rebuilt.
void Text::CheckStale()
{
    const FontPtr font = EffectiveFont();
    if (_layoutValid && font && font->Version() != _builtVersion)
        Changed(true);
}

void Text::OnRectTransformDimensionsChange()
{
    Graphic::OnRectTransformDimensionsChange();
    // A new width can change the preferred height. The cached layout needs no reset here, because
    // UpToDate compares the extents.
    SetLayoutDirty();
}

void Text::PopulateMesh(UiMesh& mesh)
{
    const TextGenerator& generator = CachedGenerator();
    const auto& quads = generator.Quads();
    if (quads.empty())
        return;
    const Color color = GetColor();
    // One range per texture (glyph atlas pages, sprite textures), in order of
    // first use, so a label is one or two draws however its glyphs alternate.
    std::vector<const Texture*> textures;
    for (const TextQuad& quad : quads)
        if (std::find(textures.begin(), textures.end(), quad.texture.get()) == textures.end())
            textures.push_back(quad.texture.get());
    // Walks all quads once per texture. For a letter, a sprite and a second letter from the same
    // page, both letters are emitted first and then the sprite, so the draw order follows textures
    // rather than the string.
    for (const Texture* texture : textures) {
        bool first = true;
        for (const TextQuad& quad : quads) {
            if (quad.texture.get() != texture)
                continue;
            // The texture is set just before its first quad, so the quads that follow share one
            // range.
            if (first) {
                mesh.SetTexture(quad.texture, GetMaterial());
                first = false;
            }
            // Fixed-colour quads keep their own red, green and blue but still follow the text's
            // alpha: a quad alpha of 1 with a text alpha of 0.5 gives 0.5, so they fade with the
            // label.
            const Color c = quad.fixedColor ? Color{quad.color.r, quad.color.g, quad.color.b, quad.color.a * color.a}
                                            : quad.color * color;
            // The uv array holds two opposite corners, u and v of the first and then of the
            // second. The corners pair them as (0,1), (0,3), (2,3), (2,1), which must match the
            // order of quad.corners or the glyph appears flipped.
            const UiVertex corners[4] = {
                {Vector3{quad.corners[0].x, quad.corners[0].y, 0.0f}, c, Vector2{quad.uv[0], quad.uv[1]}},
                {Vector3{quad.corners[1].x, quad.corners[1].y, 0.0f}, c, Vector2{quad.uv[0], quad.uv[3]}},
                {Vector3{quad.corners[2].x, quad.corners[2].y, 0.0f}, c, Vector2{quad.uv[2], quad.uv[3]}},
                {Vector3{quad.corners[3].x, quad.corners[3].y, 0.0f}, c, Vector2{quad.uv[2], quad.uv[1]}},
            };
            mesh.AddQuad(corners);
        }
    }
}

} // namespace Engine
