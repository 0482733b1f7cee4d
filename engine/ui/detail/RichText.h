#pragma once

// The rich text reader of the text generator: turns a decoded text into the
// characters and inline sprites it draws, each with its style.

#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::detail {

struct RichElement {
    enum class Kind { Char, Sprite };
    Kind kind = Kind::Char;
    char32_t code = 0;
    int source = 0; // code point index in the source text
    int sourceLength = 1; // code points it covers (a sprite tag covers its whole tag)
    float size = 0.0f;
    Color color;
    bool tagColor = false; // the colour comes from a <color> tag
    bool bold = false;
    bool italic = false;
    int spriteIndex = -1; // Kind::Sprite: by index, or -1 and spriteName
    std::string spriteName;
};

struct RichStyle {
    float size = 14.0f;
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
};

// With rich = false every code point is a character in the base style.
// Between <noparse> and </noparse> tags are text.
std::vector<RichElement> ParseRichText(std::u32string_view text, bool rich, const RichStyle& base);

// A colour written as "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name; false when it is none of those.
bool ParseRichColor(std::string_view value, Color& color);

} // namespace Engine::detail
