#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextGenerator.h"

#include <string>

namespace Engine {

// A text label laid out in its rectangle (see TextGenerator for shaping, line
// breaking, rich text and truncation). With no font of its own it uses the UI
// system's default font (Noto Sans with Noto Sans CJK), and with no sprite
// asset the default one, so "<sprite=3>|Anna" shows flag 3 anywhere.
//
// As a layout element it prefers its natural one-line width and the height
// its text needs at its current width.
//
// Its layout is kept between frames: changing only the colour or alpha (a
// fade) recolours the glyphs without laying the text out again.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    // --- font ---------------------------------------------------------------------------
    const FontPtr& GetFont() const { return _font; }
    void SetFont(FontPtr font);
    // The font drawn with: its own, else the UI system's default.
    FontPtr EffectiveFont() const;
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size); // at least 1
    FontStyle GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style);
    const SpriteAssetPtr& GetSpriteAsset() const { return _spriteAsset; }
    void SetSpriteAsset(SpriteAssetPtr asset);

    // --- layout settings --------------------------------------------------------------
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return _richText; }
    void SetSupportRichText(bool value);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool ResizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool value);
    int ResizeTextMinSize() const { return _bestFitMin; }
    int ResizeTextMaxSize() const { return _bestFitMax; }
    void SetResizeTextRange(int minSize, int maxSize);

    // --- measurement ---------------------------------------------------------------------
    // This label's settings for a layout of the given extents (for a
    // generator of one's own, as text fitting uses).
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The layout as shown (lines, characters, glyph bounds), brought up to date first.
    const TextGenerator& CachedGenerator();
    int LineCount() { return CachedGenerator().LineCount(); }

    // --- ILayoutElement ---------------------------------------------------------------------
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void CheckStale() override;
    void OnRectTransformDimensionsChange() override;

protected:
    void PopulateMesh(UiMesh& mesh) override;

private:
    void Changed(bool layout);
    bool UpToDate(const TextGenerationSettings& settings) const;

    std::string _text;
    FontPtr _font;
    SpriteAssetPtr _spriteAsset;
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    float _lineSpacing = 1.0f;
    bool _richText = true;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    bool _bestFit = false;
    int _bestFitMin = 10;
    int _bestFitMax = 40;

    // The layout shown and what it was made from.
    TextGenerator _generator;
    bool _layoutValid = false;
    TextGenerationSettings _builtWith;
    std::uint64_t _builtVersion = 0;
    // Preferred sizes, measured on demand and kept until something changes.
    mutable TextGenerator _measure;
    mutable float _preferredWidth = -1.0f;
    mutable float _preferredHeight = -1.0f;
    mutable float _preferredHeightWidth = -1.0f;
    mutable std::uint64_t _measuredVersion = 0;
};

} // namespace Engine
