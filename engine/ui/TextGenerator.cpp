/*
 * Turns UTF-8 text and layout settings into lines, caret positions, glyph boxes and textured
 * quads. Populate decodes the text, searches for a best-fit size with measuring passes if asked,
 * then runs Layout at the chosen size, and once more if rasterising changed the font's version.
 * Layout splits the text into elements, one per character or inline sprite, and each stage fills
 * in fields the next one reads, so faces, breaks, shaping, lines, placement and quads must stay in
 * that order. Layout replaces the result members on every run: Fits judges the latest run, and the
 * preferred-size functions overwrite whatever the generator held before.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/ui/Utf8.h"
#include "engine/ui/detail/RichText.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Contents:
//   1. character classes for line breaking
//   2. elements and shaping (fallback faces, word-sized shaping runs)
//   3. line breaking
//   4. placement: lines, alignment, truncation, characters
//   5. quads and glyph bounds
//   6. best fit and preferred sizes

namespace {

// Widths are compared with this much slack so that a text laid out at exactly
// its measured width does not wrap through rounding.
constexpr float WidthSlack = 1e-3f;
// Sideways shift per unit of height above the line's baseline: a point 10 units up moves 2 units
// right, a point 5 units below moves 1 unit left.
constexpr float ItalicShear = 0.2f;
// A tab is this many space advances wide wherever it stands; it does not align to tab stops.
constexpr int TabSpaces = 4;

// --- 1. character classes -----------------------------------------------------

bool IsBreakingSpace(char32_t c)
{
    // U+2007 (figure space) is left out of the range, and U+00A0 is not listed, because both are
    // no-break spaces: text joined by them stays on one line. U+3000 is the full-width space of
    // CJK text and U+200B has no width but still allows a break.
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B || (c >= 0x2000 && c <= 0x200A && c != 0x2007);
}

bool IsWide(char32_t c)
{
    // A single threshold instead of a script table: everything from the CJK radicals block upward
    // counts, which takes in kana, Han, Hangul and full-width forms, and also emoji.
    return c >= 0x2E80;
}

bool IsHyphen(char32_t c)
{
    // U+2011, the non-breaking hyphen, is absent on purpose of its definition, so no break follows
    // it.
    return c == U'-' || c == 0x2010 || c == 0x2013;
}

// Characters that must not start a line (closing punctuation, small kana,
// the prolonged sound mark) and ones that must not end one (opening brackets).
bool NoLineStart(char32_t c)
{
    static constexpr std::u32string_view closing
        = U"!%),.:;?]}\u00A2\u00B0\u2019\u201D\u2030\u2032\u2033\u2103\u3001\u3002\u3005\u3009\u300B\u300D\u300F"
          U"\u3011\u3015\u3017\u3019\u301F\u309B\u309C\u309D\u309E\u30A0\u30FB\u30FC\u30FD\u30FE\uFF01\uFF05\uFF09"
          U"\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF61\uFF63\uFF64\uFF65\uFF9E\uFF9F"
          U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
          U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
    return closing.find(c) != std::u32string_view::npos;
}

bool NoLineEnd(char32_t c)
{
    static constexpr std::u32string_view opening
        = U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08\uFF3B\uFF5B\uFF62";
    return opening.find(c) != std::u32string_view::npos;
}

bool IsLineFeed(char32_t c)
{
    // A carriage return is not a line feed here; IsInvisibleControl catches it, so "\r\n" produces
    // one break and not two.
    return c == U'\n' || c == 0x2028 || c == 0x2029;
}

// Digits are shaped one by one: the figures of these fonts have fixed widths
// and no kerning, and a score or timer that changes every frame then finds
// every piece of itself in the shaping cache.
bool ShapedAlone(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool IsInvisibleControl(char32_t c)
{
    // Tab and line feed are exempt because Layout gives them a meaning of their own. The other
    // controls, and U+FEFF, stay in the element list with no face and no advance, so their source
    // positions still get a caret.
    return (c < 0x20 && c != U'\t' && c != U'\n') || c == 0x7F || c == 0xFEFF;
}

} // namespace

// --- 2. elements and shaping ------------------------------------------------------

struct TextGenerator::Element {
    // Working record for one character or inline sprite, alive only during a Layout call. A face
    // of -1 marks an element that is not shaped: a sprite, a line feed or an invisible control.
    // The sprite pointer is borrowed from the settings' sprite asset.
    detail::RichElement rich;
    int face = -1;
    bool syntheticBold = false;
    float advance = 0.0f;
    int firstGlyph = 0; // into the glyph list
    int glyphCount = 0;
    const SpriteAsset::Glyph* sprite = nullptr;
    bool breakBefore = false; // a line may start at this element
    int line = 0;
    float penX = 0.0f; // from the line's left edge

    bool IsChar() const { return rich.kind == detail::RichElement::Kind::Char; }
    bool IsSpace() const { return IsChar() && IsBreakingSpace(rich.code); }
    bool IsLineFeed() const { return IsChar() && Engine::IsLineFeed(rich.code); }
};

// Glyphs of all elements share one list, and an element refers to its own by firstGlyph and
// glyphCount, so the glyphs of one element must be contiguous in it.
struct TextGenerator::Glyph {
    std::uint32_t id = 0;
    float x = 0.0f; // from the element's pen position, units
    float y = 0.0f;
};

namespace {

// Whether a line may start at element k.
template <typename Elements> bool BreakBefore(const Elements& elements, std::size_t k)
{
    // The tests below run from strongest to weakest, so their order matters: a line feed beats
    // everything, then spaces refuse to start a line, then a preceding space allows a break even
    // before closing punctuation.
    if (k == 0)
        return false;
    const auto& previous = elements[k - 1];
    const auto& current = elements[k];
    if (previous.IsLineFeed())
        return true;
    if (current.IsSpace() || current.IsLineFeed())
        return false; // spaces hang at the end of the line
    const bool currentChar = current.IsChar();
    const bool previousChar = previous.IsChar();
    // A sprite stands in as a Latin letter: it sticks to a neighbouring Latin word but can be
    // separated from a CJK character.
    const char32_t c = currentChar ? current.rich.code : U'A';
    const char32_t p = previousChar ? previous.rich.code : U'A';
    if (previous.IsSpace())
        return true;
    if (NoLineStart(c) || NoLineEnd(p))
        return false;
    // A break after a hyphen needs a non-space character before it. In "well-known" the line may
    // break before "k", while in "-5" or "a -5" the sign stays with its number.
    if (IsHyphen(p) && k >= 2 && !elements[k - 2].IsSpace() && !elements[k - 2].IsLineFeed())
        return true;
    return IsWide(c) || IsWide(p);
}

} // namespace

void TextGenerator::Layout(
    const std::u32string& source, const TextGenerationSettings& settings, float baseSize, bool measureOnly)
{
    _lines.clear();
    _characters.clear();
    _glyphBounds.clear();
    _quads.clear();
    _size = Vector2{};
    _truncated = false;
    _emergencyBreak = false;
    _fontSizeUsed = baseSize;
    // One entry more than the source has code points, for the caret at the end. It is sized before
    // the font check, so a null font still yields one default entry per position, though no lines.
    _characters.resize(source.size() + 1);
    Font* font = settings.font.get();
    if (font == nullptr)
        return;

    detail::RichStyle base;
    base.size = baseSize;
    base.color = settings.color;
    base.bold = settings.fontStyle == FontStyle::Bold || settings.fontStyle == FontStyle::BoldAndItalic;
    base.italic = settings.fontStyle == FontStyle::Italic || settings.fontStyle == FontStyle::BoldAndItalic;
    const std::vector<detail::RichElement> rich = detail::ParseRichText(source, settings.richText, base);

    std::vector<Element> elements;
    elements.reserve(rich.size());
    int previousFace = -1;
    for (const detail::RichElement& item : rich) {
        Element element;
        element.rich = item;
        if (item.kind == detail::RichElement::Kind::Sprite) {
            if (settings.spriteAsset) {
                // A negative index means the tag named its sprite. If the lookup finds nothing,
                // the element stays with zero advance and draws nothing, but its tag still
                // occupies source positions.
                element.sprite = item.spriteIndex >= 0 ? settings.spriteAsset->Find(item.spriteIndex)
                                                       : settings.spriteAsset->Find(item.spriteName);
                if (element.sprite)
                    element.advance = SpriteAsset::Advance(*element.sprite, item.size);
            }
        } else if (!IsInvisibleControl(item.code) && !Engine::IsLineFeed(item.code)) {
            const FontStyle style = item.bold ? FontStyle::Bold : FontStyle::Normal;
            const char32_t shaped = item.code == U'\t' ? U' ' : item.code;
            // The previous character's face is handed to the font as an input to its choice.
            // Sprites and control characters leave previousFace unchanged, so they do not
            // interrupt that chain.
            const Font::FaceChoice choice = font->FaceFor(shaped, style, previousFace);
            element.face = choice.face;
            element.syntheticBold = choice.syntheticBold;
            previousFace = choice.face;
        }
        elements.push_back(std::move(element));
    }
    // Needs the complete list, since BreakBefore looks back up to two elements, and must precede
    // shaping, which ends its runs at these marks.
    for (std::size_t k = 0; k < elements.size(); ++k)
        elements[k].breakBefore = BreakBefore(elements, k);

    // Shaping runs: one face, no break opportunity inside, so runs are words
    // and the font's cache sees the same words again frame after frame.
    std::vector<Glyph> glyphs;
    glyphs.reserve(elements.size());
    std::u32string run;
    for (std::size_t start = 0; start < elements.size();) {
        if (elements[start].face < 0) {
            ++start;
            continue;
        }
        std::size_t end = start + 1;
        // Size, colour and italics do not end a run, because shaping results are scaled per
        // element afterwards. Spaces have no break before them, so a word's run carries its
        // trailing spaces. A line feed or sprite ends the run through its face of -1. Both digit
        // tests are needed: one stops before a digit, the other stops after one.
        while (end < elements.size() && elements[end].face == elements[start].face
            && elements[end].syntheticBold == elements[start].syntheticBold && !elements[end].breakBefore
            && !ShapedAlone(elements[end].rich.code) && !ShapedAlone(elements[end - 1].rich.code))
            ++end;
        run.clear();
        for (std::size_t k = start; k < end; ++k)
            run.push_back(elements[k].rich.code == U'\t' ? U' ' : elements[k].rich.code);
        const Font::ShapedRun shaped = font->Shape(elements[start].face, run);
        for (const Font::ShapedGlyph& g : *shaped) {
            // Clusters count code points from the start of the run, so adding start gives the
            // element. When two characters form one ligature glyph, such as "fi", the glyph and
            // its advance go to the first, and the second keeps zero advance and no glyphs.
            const std::size_t k = std::min(start + g.cluster, end - 1);
            Element& owner = elements[k];
            const float size = owner.rich.size;
            if (owner.glyphCount == 0)
                owner.firstGlyph = static_cast<int>(glyphs.size());
            // Glyphs of one cluster (a base and its marks) follow each other in the list.
            glyphs.push_back(Glyph{g.glyph, owner.advance + g.offsetX * size, g.offsetY * size});
            ++owner.glyphCount;
            // Added after the glyph was stored, so a glyph's x holds the advance of those before
            // it in the same element. The tab was shaped as one space and is widened only here.
            owner.advance += g.advance * size * (owner.rich.code == U'\t' ? TabSpaces : 1);
        }
        start = end;
    }

    // --- 3. line breaking ------------------------------------------------------------
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && settings.generationExtents.x > 0.0f;
    const float maxWidth = settings.generationExtents.x;
    struct LineSpan {
        std::size_t first = 0;
        std::size_t end = 0; // one past the last element
    };
    std::vector<LineSpan> spans;
    LineSpan span;
    float lineWidth = 0.0f; // with trailing spaces
    // Ends the current line before element "at" and starts the next one there, so spans are
    // contiguous and cover every element once.
    const auto closeLine = [&](std::size_t at) {
        span.end = at;
        spans.push_back(span);
        span = LineSpan{at, at};
        lineWidth = 0.0f;
    };
    for (std::size_t k = 0; k < elements.size();) {
        if (elements[k].IsLineFeed()) {
            // The line feed belongs to the line it ends. "a\n" therefore gives the spans 0 to 2
            // and 2 to 2: one line with text and one empty line.
            closeLine(k + 1);
            ++k;
            continue;
        }
        // The word: up to the next break opportunity or line feed.
        std::size_t wordEnd = k + 1;
        while (wordEnd < elements.size() && !elements[wordEnd].breakBefore && !elements[wordEnd].IsLineFeed())
            ++wordEnd;
        // full is the word with its trailing spaces, visible the width up to its last non-space.
        // Only visible must fit. With a width of 45, letters 10 wide and a space of 5, "ab cd"
        // stays on one line: 25 for "ab " plus 20 is exactly 45.
        float full = 0.0f, visible = 0.0f;
        for (std::size_t j = k; j < wordEnd; ++j) {
            full += elements[j].advance;
            if (!elements[j].IsSpace())
                visible = full;
        }
        // A word already at the start of its line gains nothing from moving down; without the
        // first test an empty line would be added before it.
        if (wrap && span.first != k && lineWidth + visible > maxWidth + WidthSlack) {
            closeLine(k);
        }
        // A word that was just moved to a fresh line also arrives here, because closeLine set
        // span.first to k.
        if (wrap && visible > maxWidth + WidthSlack && span.first == k) {
            // Wider than a whole line: break inside the word.
            for (std::size_t j = k; j < wordEnd; ++j) {
                const float advance = elements[j].advance;
                // Testing j against span.first leaves at least one element on each line, even when
                // a single character is wider than the rectangle. Five characters of 10 in a width
                // of 25 split into 2, 2 and 1.
                if (j > span.first && !elements[j].IsSpace() && lineWidth + advance > maxWidth + WidthSlack) {
                    closeLine(j);
                    _emergencyBreak = true;
                }
                lineWidth += advance;
            }
        } else {
            lineWidth += full;
        }
        k = wordEnd;
    }
    // The last line; empty for an empty text or one that ends in a line feed.
    span.end = elements.size();
    // Pushed unconditionally, so there is at least one span even for an empty text; the end caret
    // below relies on this when it takes spans.size() - 1.
    spans.push_back(span);

    // --- 4. placement ---------------------------------------------------------------------
    const FontMetrics baseMetrics = font->Metrics(baseSize);
    struct LineBox {
        float width = 0.0f;
        float ascent = 0.0f;
        float descent = 0.0f;
        float height = 0.0f;
    };
    std::vector<LineBox> boxes(spans.size());
    for (std::size_t l = 0; l < spans.size(); ++l) {
        LineBox& box = boxes[l];
        float pen = 0.0f;
        bool any = false;
        float metricsSize = -1.0f;
        FontMetrics m;
        for (std::size_t k = spans[l].first; k < spans[l].end; ++k) {
            Element& element = elements[k];
            element.line = static_cast<int>(l);
            element.penX = pen;
            pen += element.advance;
            // Advancing the width only at visible elements leaves trailing spaces out, so they do
            // not shift centred or right-aligned lines.
            if (!element.IsSpace() && !element.IsLineFeed())
                box.width = pen;
            if (element.rich.size != metricsSize) {
                metricsSize = element.rich.size;
                m = font->Metrics(metricsSize);
            }
            float ascent = m.ascent, descent = m.descent;
            if (element.sprite) {
                // Sprite position and size are fractions of the text size, measured from the
                // baseline up. A sprite reaching below the baseline has a negative bottom, which
                // turns into a positive descent.
                const float bottom = element.rich.size * element.sprite->baselineOffset;
                ascent = std::max(ascent, bottom + element.rich.size * element.sprite->scale);
                descent = std::max(descent, -bottom);
            }
            box.ascent = std::max(box.ascent, ascent);
            box.descent = std::max(box.descent, descent);
            // The line grows only by what a sprite adds beyond the font. With ascent 10, descent 3
            // and line height 15, a sprite that raises the ascent to 14 adds 4 and gives 19.
            box.height = std::max(box.height, m.lineHeight + std::max(0.0f, ascent + descent - m.ascent - m.descent));
            any = true;
        }
        // Only a line without elements gets here, such as the one after a final line feed; the
        // base size gives it a height and its caret a place.
        if (!any) {
            box.ascent = baseMetrics.ascent;
            box.descent = baseMetrics.descent;
            box.height = baseMetrics.lineHeight;
        }
        // Spacing scales the advance to the next line but not the ascent, so the first baseline
        // keeps its distance from the top of the block.
        box.height *= settings.lineSpacing;
    }

    // Truncation: keep lines while their baseline stays inside the rectangle (the first always).
    std::size_t kept = spans.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && settings.generationExtents.y > 0.0f) {
        float top = 0.0f;
        for (std::size_t l = 0; l < spans.size(); ++l) {
            // The test uses the baseline, so descenders of the last kept line may hang below the
            // rectangle. With line height 16, ascent 12 and a rectangle 30 high, the second
            // baseline is at 28 and stays, the third at 44 is dropped with all lines after it.
            if (l > 0 && top + boxes[l].ascent > settings.generationExtents.y + WidthSlack) {
                kept = l;
                _truncated = true;
                break;
            }
            top += boxes[l].height;
        }
    }
    float blockHeight = 0.0f, blockWidth = 0.0f;
    for (std::size_t l = 0; l < kept; ++l) {
        blockHeight += boxes[l].height;
        blockWidth = std::max(blockWidth, boxes[l].width);
    }
    _size = Vector2{blockWidth, blockHeight};

    const Vector2 extents{std::max(0.0f, settings.generationExtents.x), std::max(0.0f, settings.generationExtents.y)};
    const int anchor = static_cast<int>(settings.alignment);
    // Depends on the order of TextAnchor, three columns per row. MiddleRight is 5: 5 % 3 is 2,
    // giving 1 for right, and 5 / 3 is 1, giving 0.5 for middle.
    const float horizontal = static_cast<float>(anchor % 3) * 0.5f; // 0 left, 0.5 centre, 1 right
    const float vertical = static_cast<float>(anchor / 3) * 0.5f; // 0 upper, 0.5 middle, 1 lower
    const float rectLeft = -settings.pivot.x * extents.x;
    const float rectTop = (1.0f - settings.pivot.y) * extents.y;
    // y points up. For a rectangle 40 high with pivot 0.5 and a block of 30, rectTop is 20 and a
    // middle-aligned block starts at 15. A block taller than the rectangle makes the difference
    // negative, so middle alignment overflows equally above and below.
    float y = rectTop - (extents.y - blockHeight) * vertical;

    // Filled for dropped lines too, because the characters on them still receive caret positions.
    std::vector<float> lineLeft(spans.size(), 0.0f), lineBaseline(spans.size(), 0.0f);
    for (std::size_t l = 0; l < spans.size(); ++l) {
        TextLine line;
        line.startCharIdx
            = spans[l].first < elements.size() ? elements[spans[l].first].rich.source : static_cast<int>(source.size());
        if (l > 0 && spans[l].first > 0) {
            const Element& last = elements[spans[l].first - 1];
            // Later lines start where the previous line's last element ends in the source, which
            // keeps a tag with the line it opens. In "a\n<b>c" the second line starts at 2, the
            // "<", and not at 5, the "c".
            line.startCharIdx = last.rich.source + last.rich.sourceLength;
        }
        line.topY = y;
        line.height = boxes[l].height;
        line.width = boxes[l].width;
        line.baselineY = y - boxes[l].ascent;
        lineLeft[l] = rectLeft + (extents.x - boxes[l].width) * horizontal;
        lineBaseline[l] = line.baselineY;
        if (l < kept)
            _lines.push_back(line);
        y -= boxes[l].height;
    }

    // Characters: every source code point, tags standing where the next element does.
    std::vector<bool> covered(source.size() + 1, false);
    for (const Element& element : elements) {
        const auto l = static_cast<std::size_t>(element.line);
        // An element can span several code points, as a sprite tag does. All of them share its
        // caret position, but only the first carries the advance, so summing advances counts the
        // element once.
        for (int s = 0; s < element.rich.sourceLength; ++s) {
            const auto index = static_cast<std::size_t>(element.rich.source + s);
            if (index >= source.size())
                continue;
            TextCharacter& character = _characters[index];
            character.cursorX = lineLeft[l] + element.penX;
            character.line = element.line;
            if (s == 0) {
                character.advance = element.advance;
                character.visible = l < kept && (element.glyphCount > 0 || element.sprite != nullptr);
            }
            covered[index] = true;
        }
    }
    {
        const std::size_t lastLine = spans.size() - 1;
        float endX = lineLeft[lastLine];
        // After a final line feed the end caret stands at the left of the empty last line;
        // otherwise it stands just after the last element, trailing spaces included.
        if (!elements.empty() && !elements.back().IsLineFeed()) {
            const Element& last = elements.back();
            endX = lineLeft[static_cast<std::size_t>(last.line)] + last.penX + last.advance;
        }
        TextCharacter next{endX, 0.0f, static_cast<int>(lastLine), false};
        // Walks backward so that each uncovered position copies the nearest covered one after it.
        // In "<b>a</b>" positions 0 to 2 take the caret of "a" at 3, and 4 to 8 take the end
        // caret.
        for (std::size_t index = source.size() + 1; index-- > 0;) {
            if (covered[index] && index < source.size())
                next = TextCharacter{_characters[index].cursorX, 0.0f, _characters[index].line, false};
            else
                _characters[index] = next;
        }
    }

    // --- 5. quads and glyph bounds -------------------------------------------------------
    for (const Element& element : elements) {
        const auto l = static_cast<std::size_t>(element.line);
        if (l >= kept)
            continue;
        const float penX = lineLeft[l] + element.penX;
        const float baseline = lineBaseline[l];
        const float size = element.rich.size;
        if (element.sprite) {
            const float width = SpriteAsset::Width(*element.sprite, size);
            const float bottom = baseline + size * element.sprite->baselineOffset;
            const float top = bottom + size * element.sprite->scale;
            // Boxes are recorded in measuring passes as well; only quads are left out there.
            _glyphBounds.push_back(TextGlyphBounds{element.rich.source, penX, bottom, penX + width, top});
            if (!measureOnly && element.sprite->sprite) {
                TextQuad quad;
                quad.corners[0] = {penX, bottom};
                quad.corners[1] = {penX, top};
                quad.corners[2] = {penX + width, top};
                quad.corners[3] = {penX + width, bottom};
                const Vector4 uv = element.sprite->sprite->UvRect();
                quad.uv[0] = uv.x, quad.uv[1] = uv.y, quad.uv[2] = uv.z, quad.uv[3] = uv.w;
                // White with the text's alpha keeps the sprite's own colours while letting it fade
                // with the text, and fixedColor keeps a later recolouring from tinting it.
                quad.color = Color{1.0f, 1.0f, 1.0f, element.rich.color.a};
                quad.fixedColor = true;
                quad.texture = element.sprite->sprite->GetTexture();
                _quads.push_back(std::move(quad));
            }
            continue;
        }
        if (element.glyphCount == 0 || element.IsSpace())
            continue;
        // Glyphs are rasterised at a whole pixel size, so 14 units at 1.5 pixels per unit ask for
        // 21. The minimum of 1 covers sizes that round to zero.
        const int pixels = std::max(1, static_cast<int>(std::lround(size * settings.pixelsPerUnit)));
        for (int g = 0; g < element.glyphCount; ++g) {
            const Glyph& glyph = glyphs[static_cast<std::size_t>(element.firstGlyph + g)];
            const float x = penX + glyph.x;
            const float yBase = baseline + glyph.y;
            const Font::GlyphBox box = font->Bounds(element.face, glyph.id);
            if (box.xMax > box.xMin)
                _glyphBounds.push_back(TextGlyphBounds{element.rich.source, x + box.xMin * size,
                    yBase + box.yMin * size, x + box.xMax * size, yBase + box.yMax * size});
            // Measuring stops before Rasterize, so it puts nothing in the atlas, and the divisions
            // by pixelsPerUnit below are not reached when that is zero.
            if (measureOnly)
                continue;
            const Font::RasterGlyph raster = font->Rasterize(element.face, glyph.id, pixels, element.syntheticBold);
            if (!raster.valid)
                continue;
            const float ppu = settings.pixelsPerUnit;
            // Raster offsets are in pixels and are divided back to units. left and top are
            // measured from the pen position and the baseline, with top counted upward, so the
            // bottom edge is top minus height.
            const float x0 = x + raster.left / ppu;
            const float x1 = x0 + raster.width / ppu;
            const float y1 = yBase + raster.top / ppu;
            const float y0 = y1 - raster.height / ppu;
            const float shear = element.rich.italic ? ItalicShear : 0.0f;
            TextQuad quad;
            // The slant pivots on the line's baseline rather than the glyph's own offset, so a
            // mark raised above its letter leans along the same line. The glyph bounds recorded
            // above stay upright.
            quad.corners[0] = {x0 + (y0 - baseline) * shear, y0};
            quad.corners[1] = {x0 + (y1 - baseline) * shear, y1};
            quad.corners[2] = {x1 + (y1 - baseline) * shear, y1};
            quad.corners[3] = {x1 + (y0 - baseline) * shear, y0};
            std::copy(std::begin(raster.uv), std::end(raster.uv), quad.uv);
            quad.color = element.rich.color;
            quad.fixedColor = element.rich.tagColor;
            quad.texture = font->Atlas().Page(raster.page);
            _quads.push_back(std::move(quad));
        }
    }
}

// --- 6. best fit and preferred sizes ---------------------------------------------------

std::string EscapeRichText(std::string_view text)
{
    std::string body(text);
    // Case-insensitive removal of any "</noparse>" that would end the escape early.
    for (;;) {
        // The lower-case copy is only searched. It has the same length as body, so the position
        // found in it applies to body unchanged.
        std::string lower = body;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::size_t at = lower.find("</noparse>");
        if (at == std::string::npos)
            break;
        // Ten is the length of "</noparse>". The search restarts after each removal because the
        // remains can join into a new tag: "</nop</noparse>arse>" becomes "</noparse>", which the
        // next round takes out.
        body.erase(at, 10);
    }
    return "<noparse>" + body + "</noparse>";
}

// Reads the results of the preceding Layout, so it must be called before another one runs.
bool TextGenerator::Fits(const TextGenerationSettings& settings) const
{
    // A word broken in the middle counts as not fitting, so best fit shrinks the text until its
    // words stay whole, if the size range allows it.
    if (_truncated || _emergencyBreak)
        return false;
    // Stricter than truncation: the full height of all lines must fit, not just the last baseline.
    if (settings.generationExtents.y > 0.0f && _size.y > settings.generationExtents.y + WidthSlack)
        return false;
    if (settings.generationExtents.x > 0.0f && _size.x > settings.generationExtents.x + WidthSlack)
        return false;
    return true;
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings)
{
    const std::u32string source = Utf8::Decode(text);
    const bool measureOnly = settings.pixelsPerUnit <= 0.0f;
    // Taken before any rasterising, so the comparison after Layout notices a change made by this
    // very call.
    const std::uint64_t version = settings.font ? settings.font->Version() : 0;
    float size = std::max(0.0f, settings.fontSize);
    if (settings.resizeTextForBestFit && settings.font) {
        TextGenerationSettings trial = settings;
        // With overflow no lines are dropped in a trial, so the measured height covers the whole
        // text and Fits can compare it with the real rectangle.
        trial.verticalOverflow = VerticalWrapMode::Overflow;
        // Keeps the range valid for odd input: the lower bound is at least 1, and a minimum of 40
        // with a maximum of 10 leaves only size 10.
        int low = std::max(1, std::min(settings.resizeTextMinSize, settings.resizeTextMaxSize));
        int high = std::max(low, settings.resizeTextMaxSize);
        // Remains the answer when no size fits, so the text is then laid out at the smallest size
        // and may be truncated or broken inside a word.
        int best = low;
        while (low <= high) { // the largest size that fits, by bisection (fitting shrinks with size)
            // The default range of 10 to 40 holds 31 sizes and takes at most five trial layouts,
            // the first at 25.
            const int middle = (low + high) / 2;
            Layout(source, trial, static_cast<float>(middle), true);
            if (Fits(settings)) {
                best = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        size = static_cast<float>(best);
    }
    Layout(source, settings, size, measureOnly);
    // Rasterising may have filled and cleared the atlas under glyphs placed
    // earlier in this text; one more pass places them all in the new atlas.
    if (settings.font && settings.font->Version() != version && !measureOnly)
        Layout(source, settings, size, measureOnly);
    // Runs once, after the last rasterising pass, so it covers the glyphs of both passes.
    if (settings.font && !measureOnly)
        settings.font->Atlas().Flush();
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings)
{
    TextGenerationSettings measure = settings;
    measure.horizontalOverflow = HorizontalWrapMode::Overflow;
    measure.verticalOverflow = VerticalWrapMode::Overflow;
    measure.resizeTextForBestFit = false;
    // Zero extents turn off wrapping and truncation, leaving line feeds as the only breaks; the
    // result is the widest of those lines.
    measure.generationExtents = Vector2{};
    measure.pixelsPerUnit = 0.0f;
    Populate(text, measure);
    return _size.x;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings)
{
    TextGenerationSettings measure = settings;
    // The width and horizontal mode are kept, so lines wrap as they would when shown, while a
    // height of zero keeps every line in the sum.
    measure.verticalOverflow = VerticalWrapMode::Overflow;
    // The height is measured at the settings' own font size, not at one chosen by best fit.
    measure.resizeTextForBestFit = false;
    measure.generationExtents.y = 0.0f;
    measure.pixelsPerUnit = 0.0f;
    Populate(text, measure);
    return _size.y;
}

} // namespace Engine
