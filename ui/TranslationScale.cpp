/*
 * Compares how much room a translation and its original take in the same label style and turns the
 * ratio into a scale of at most 1. The size-taking Of combines a width and a height limit; the
 * other uses width alone. Both kinds of limit end in Limit, which also covers empty measurements.
 */
#include "ui/TranslationScale.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/Utf8.h"

namespace CodeBase::UI {

namespace {

// Best fit is switched off because a font that shrank to fit would hide the difference being
// measured.
Engine::TextGenerationSettings Measuring(const Engine::Text& label, float size)
{
    Engine::TextGenerationSettings settings = label.GetGenerationSettings({0.0f, 0.0f});
    settings.fontSize = size;
    settings.resizeTextForBestFit = false;
    settings.pixelsPerUnit = 0.0f;
    return settings;
}

// 0x3000 is the ideographic space, the full-width blank of East Asian text.
bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\n' || c == 0x3000;
}

// The tallest glyph top of the chosen characters at `size`; 0 for none.
float TopOf(const Engine::Text& label, const std::u32string& symbols, float size)
{
    std::string visible;
    for (char32_t c : symbols) {
        if (!IsSpace(c))
            Engine::Utf8::Append(visible, c);
    }
    if (visible.empty())
        return 0.0f;
    Engine::TextGenerationSettings settings = Measuring(label, size);
    settings.richText = false;
    settings.horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    settings.alignment = Engine::TextAnchor::LowerLeft;
    settings.pivot = {0.0f, 0.0f};
    Engine::TextGenerator generator;
    generator.Populate(visible, settings);
    if (generator.LineCount() == 0)
        return 0.0f;
    // Heights count from the first line's baseline, so parts of glyphs below it add nothing.
    const float baseline = generator.Lines().front().baselineY;
    float top = 0.0f;
    for (const auto& glyph : generator.GlyphBounds())
        top = std::max(top, glyph.yMax - baseline);
    return top;
}

} // namespace

// Widths of 120 and 200 give 0.6; 200 and 120 give 1. An original of zero also gives 1, so the
// label does not vanish, and the division is reached only with a translation above zero.
float TranslationScale::Limit(float original, float translation)
{
    return original > 0.0f && original < translation ? original / translation : FullScale;
}

float TranslationScale::Of(const Engine::Text& label, std::string_view text, std::string_view original)
{
    Engine::TextGenerator generator;
    const Engine::TextGenerationSettings settings = Measuring(label, static_cast<float>(label.FontSize()));
    const float originalWidth = generator.GetPreferredWidth(original, settings);
    const float textWidth = generator.GetPreferredWidth(text, settings);
    return Limit(originalWidth, textWidth);
}

float TranslationScale::Of(const Engine::Text& label, std::string_view text, std::string_view original, float size)
{
    // The tighter limit wins: a width limit of 0.8 and a height limit of 0.7 give 0.7.
    return std::min(WidthLimit(label, text, original, size), HeightLimit(label, text, original, size));
}

float TranslationScale::WidthLimit(const Engine::Text& label, std::string_view text, std::string_view original, float size)
{
    Engine::TextGenerator generator;
    const Engine::TextGenerationSettings settings = Measuring(label, size);
    const float originalWidth = generator.GetPreferredWidth(original, settings);
    return Limit(originalWidth, generator.GetPreferredWidth(text, settings));
}

float TranslationScale::HeightLimit(
    const Engine::Text& label, std::string_view text, std::string_view original, float size)
{
    const std::u32string translated = Engine::Utf8::Decode(text);
    std::u32string wide;
    // Only characters from FirstWideSymbol upwards are measured, so Latin letters or digits mixed
    // into the translation do not affect its height.
    for (char32_t c : translated) {
        if (c >= FirstWideSymbol)
            wide.push_back(c);
    }
    // A translation without wide characters has no height limit, only the one by width.
    if (wide.empty())
        return FullScale;
    return Limit(TopOf(label, Engine::Utf8::Decode(original), size), TopOf(label, wide, size));
}

} // namespace CodeBase::UI
