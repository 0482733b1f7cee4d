#pragma once

#include <string_view>

#include "engine/ui/UIFwd.h"

namespace CodeBase::UI {

// The scale factor for a label that is scaled rather than laid out again
// (the countdown's "GO!", pop-ups, the place label over a car): how much a
// translation must shrink to take no more room than the English text the
// label was designed for. `text` is the translation, `original` the English.
class TranslationScale {
public:
    static constexpr float FullScale = 1.0f;
    static constexpr char32_t FirstWideSymbol = 0x2E80;

    // By the label's own preferred widths (at its current font size).
    static float Of(const Engine::Text& label, std::string_view text, std::string_view original);
    // For a label drawn at `size`: the smaller of the width and height limits.
    static float Of(const Engine::Text& label, std::string_view text, std::string_view original, float size);
    // original / translation when 0 < original < translation, else 1.
    static float Limit(float original, float translation);

    static float WidthLimit(const Engine::Text& label, std::string_view text, std::string_view original, float size);
    // Wide glyphs stand taller than Latin capitals: a translation holding any
    // is limited to the height of the original's tallest glyph.
    static float HeightLimit(const Engine::Text& label, std::string_view text, std::string_view original, float size);
};

} // namespace CodeBase::UI
