#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAsset.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where a text block sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Everything that decides how a text is laid out. Sizes are in the units of
// the text's rectangle (canvas units for UI labels).
struct TextGenerationSettings {
    FontPtr font;
    SpriteAssetPtr spriteAsset; // for <sprite=N>; null: sprite tags draw nothing
    float fontSize = 14.0f;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f; // multiplies the font's line height
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Best fit: the largest whole size from resizeTextMaxSize down to
    // resizeTextMinSize at which the text fits the extents.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Color color = Color::White();
    // The rectangle: width (0 or less: no wrapping) and height (0 or less: no
    // truncation), and the point of it that positions are relative to.
    Vector2 generationExtents;
    Vector2 pivot{0.5f, 0.5f};
    // Pixels per unit at which glyphs are rasterised (the canvas scale factor
    // for screen text). 0: measure only, build no quads.
    float pixelsPerUnit = 1.0f;
};

// One laid-out line. startCharIdx counts code points of the source text (rich
// text tags included): the first position after the previous line's break.
struct TextLine {
    int startCharIdx = 0;
    float topY = 0.0f; // top of the line, relative to the pivot (y up)
    float height = 0.0f; // line advance (line height x line spacing)
    float width = 0.0f; // drawn width, trailing spaces excluded
    float baselineY = 0.0f;
};

// One code point of the source text (and one more for the end of the text):
// where a caret before it stands. Tags and other invisible characters have
// zero advance.
struct TextCharacter {
    float cursorX = 0.0f;
    float advance = 0.0f;
    int line = 0;
    bool visible = false; // draws a glyph or sprite
};

// The outline box of one drawn glyph or inline sprite, relative to the pivot.
struct TextGlyphBounds {
    int charIndex = 0; // source code point it draws
    float xMin = 0.0f, yMin = 0.0f, xMax = 0.0f, yMax = 0.0f;
};

// A textured quad of the laid-out text: corners bottom-left, top-left,
// top-right, bottom-right relative to the pivot.
struct TextQuad {
    Vector2 corners[4];
    float uv[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // uMin, vMin, uMax, vMax
    Color color;
    // The colour is the quad's own (a <color> tag, an inline sprite) rather
    // than the text colour: a label recoloured later keeps these.
    bool fixedColor = false;
    TexturePtr texture;
};

// Lays out a text with a font: rich text, per-character font fallback,
// HarfBuzz shaping, line breaking (between words; anywhere between CJK
// characters except before closing and after opening punctuation; inside a
// word only when the word alone is wider than the line), alignment and
// truncation. Works without a window: measuring needs only the font files.
//
//     TextGenerator generator;
//     generator.Populate(text, settings);
//     generator.LineCount(), generator.Lines()[1].startCharIdx, ...
//
// Rich text tags: <b> </b>, <i> </i>, <color=#RRGGBB> (also #RGB, #RRGGBBAA
// and names such as "red") </color>, <size=N> (also +N, -N, N%) </size>,
// <sprite=N> and <sprite name=X>. A tag that is malformed or unknown is shown
// as plain text. Tag colours replace the text colour's RGB and keep its alpha
// multiplied in, so fading a label fades its coloured words too.
//
// Text from players (names typed or received from other players) goes
// through EscapeRichText before it joins a rich text, so it shows as typed
// and cannot restyle the label.
//
// Vertical truncation drops lines whose baseline would fall below the
// rectangle, but never the first line: a label sized a little too small still
// shows its text rather than nothing.
// The text wrapped so that rich text shows it literally (<noparse>...</noparse>,
// with any closing noparse inside it taken out).
std::string EscapeRichText(std::string_view text);

class TextGenerator {
public:
    // Lays the text out (UTF-8). A null font lays out nothing.
    void Populate(std::string_view text, const TextGenerationSettings& settings);

    // The natural width of the text on one line per paragraph (no wrapping)
    // and the height it needs wrapped to the settings' width.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    // --- results of the last Populate ------------------------------------------
    const std::vector<TextLine>& Lines() const { return _lines; }
    int LineCount() const { return static_cast<int>(_lines.size()); }
    const std::vector<TextCharacter>& Characters() const { return _characters; }
    int CharacterCount() const { return static_cast<int>(_characters.size()) - 1; }
    const std::vector<TextGlyphBounds>& GlyphBounds() const { return _glyphBounds; }
    const std::vector<TextQuad>& Quads() const { return _quads; }
    // Width of the widest line and height of all lines laid out.
    Vector2 TextSize() const { return _size; }
    // Lines were dropped (vertical truncation).
    bool Truncated() const { return _truncated; }
    // The size best fit chose (the settings' size without best fit).
    float FontSizeUsed() const { return _fontSizeUsed; }

private:
    struct Element;
    struct Glyph;
    void Layout(const std::u32string& source, const TextGenerationSettings& settings, float baseSize, bool measureOnly);
    bool Fits(const TextGenerationSettings& settings) const;

    std::vector<TextLine> _lines;
    std::vector<TextCharacter> _characters;
    std::vector<TextGlyphBounds> _glyphBounds;
    std::vector<TextQuad> _quads;
    Vector2 _size;
    bool _truncated = false;
    bool _emergencyBreak = false;
    float _fontSizeUsed = 0.0f;
};

} // namespace Engine
