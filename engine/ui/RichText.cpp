/*
 * Turns a string with inline markup into a flat list of styled elements, one for each visible
 * character or sprite. ParseRichText walks the code points and hands whatever stands between angle
 * brackets to ApplyTag, which updates the style stacks or fills in a sprite. Every emitted element
 * takes a snapshot of the style in force at that point. Markup that ApplyTag rejects stays in the
 * output as ordinary characters, so malformed input is shown rather than lost.
 */
#include "engine/ui/detail/RichText.h"

#include "engine/ui/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace Engine::detail {

namespace {

// Longest tag read; anything longer is text.
constexpr std::size_t MaxTagLength = 96;

// Works byte by byte and keeps the length. The unsigned char parameter matters: passing a negative
// char to std::tolower is undefined behaviour.
std::string Lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Removes one pair of matching quotes. The length check keeps a lone quote from counting as both
// the opening and the closing one.
std::string_view Unquote(std::string_view value)
{
    value = Trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

bool ParseNumber(std::string_view text, float& value)
{
    text = Trim(text);
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    // The number must use up the whole text, so "12px" fails. from_chars also accepts "inf" and
    // "nan", which the finite check turns away. On failure the output may already have been
    // written, so callers must not use it.
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && std::isfinite(value);
}

// Style state while parsing. The last color or size wins, and an empty stack means the base style.
// Bold and italic are depth counters, so after two opening tags a single closing one leaves the
// style on.
struct Stacks {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
};

// Applies one tag's effect; false when the tag is not one we read (then it is text).
bool ApplyTag(std::string_view tag, Stacks& stacks, const RichStyle& base, RichElement* sprite)
{
    const std::string lower = Lower(Trim(tag));
    if (lower == "b") {
        ++stacks.bold;
        return true;
    }
    if (lower == "/b") {
        // A closing tag without an opening one is swallowed and must not push the depth below
        // zero, or the next opening tag would have no effect.
        stacks.bold = std::max(0, stacks.bold - 1);
        return true;
    }
    if (lower == "i") {
        ++stacks.italic;
        return true;
    }
    if (lower == "/i") {
        stacks.italic = std::max(0, stacks.italic - 1);
        return true;
    }
    if (lower == "/color") {
        if (!stacks.colors.empty())
            stacks.colors.pop_back();
        return true;
    }
    if (lower == "/size") {
        if (!stacks.sizes.empty())
            stacks.sizes.pop_back();
        return true;
    }
    const std::size_t equals = lower.find('=');
    if (equals == std::string::npos)
        return false;
    // Names are matched in lower case, but the value is cut from the original text so that sprite
    // names keep their case. The view points into the caller's tag and is valid only as long as
    // that is.
    const std::string_view original = Trim(tag);
    const std::string name(Trim(std::string_view(lower).substr(0, equals)));
    const std::string_view value = Unquote(original.substr(original.find('=') + 1));
    if (name == "color") {
        Color color;
        if (!ParseRichColor(value, color))
            return false;
        stacks.colors.push_back(color);
        return true;
    }
    if (name == "size") {
        const float current = stacks.sizes.empty() ? base.size : stacks.sizes.back();
        float number = 0.0f;
        float size = 0.0f;
        // Percentages refer to the base size, even inside another size tag: with base 40, "50%"
        // gives 20. Signed values are relative to the current size: inside size 30, "+10" gives
        // 40. The percent test comes first, so "+10%" reaches ParseNumber with its plus sign,
        // fails there and stays text.
        if (!value.empty() && value.back() == '%') {
            if (!ParseNumber(value.substr(0, value.size() - 1), number))
                return false;
            size = base.size * number / 100.0f;
        } else if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
            if (!ParseNumber(value.substr(1), number))
                return false;
            size = value.front() == '+' ? current + number : current - number;
        } else {
            if (!ParseNumber(value, number))
                return false;
            size = number;
        }
        // Clamped after the arithmetic, so a relative tag such as "-100" inside size 30 ends at 1
        // and not at a negative size.
        stacks.sizes.push_back(std::clamp(size, 1.0f, 500.0f));
        return true;
    }
    if (name == "sprite" || name == "sprite name") {
        if (sprite == nullptr || value.empty())
            return false;
        int index = -1;
        const char* end = value.data() + value.size();
        if (name == "sprite") {
            auto [ptr, error] = std::from_chars(value.data(), end, index);
            // A whole non-negative number is an index, quoted or not. Anything else counts as a
            // name only if the tag contains a double quote, so <sprite=coin> stays text.
            if (error != std::errc() || ptr != end || index < 0) {
                // <sprite="name"> names a sprite as well.
                if (original.find('"') == std::string_view::npos)
                    return false;
                // from_chars may have stored leading digits, as with "12abc"; reset the index so
                // that only the name identifies the sprite.
                index = -1;
                sprite->spriteName = std::string(value);
            }
        } else {
            sprite->spriteName = std::string(value);
        }
        sprite->spriteIndex = index;
        return true;
    }
    return false;
}

} // namespace

// Accepts a value starting with '#' as hex, or one of the names below in any case. An unknown name
// returns false and leaves the color untouched.
bool ParseRichColor(std::string_view value, Color& color)
{
    value = Trim(value);
    if (value.empty())
        return false;
    if (value.front() == '#')
        return Color::TryParseHex(value, color);
    static const std::pair<const char*, Color> names[] = {
        {"black", Color{0.0f, 0.0f, 0.0f, 1.0f}},
        {"white", Color{1.0f, 1.0f, 1.0f, 1.0f}},
        {"red", Color{1.0f, 0.0f, 0.0f, 1.0f}},
        {"green", Color{0.0f, 0.5f, 0.0f, 1.0f}},
        {"lime", Color{0.0f, 1.0f, 0.0f, 1.0f}},
        {"blue", Color{0.0f, 0.0f, 1.0f, 1.0f}},
        {"yellow", Color{1.0f, 1.0f, 0.0f, 1.0f}},
        {"orange", Color{1.0f, 0.647f, 0.0f, 1.0f}},
        {"purple", Color{0.5f, 0.0f, 0.5f, 1.0f}},
        {"cyan", Color{0.0f, 1.0f, 1.0f, 1.0f}},
        {"magenta", Color{1.0f, 0.0f, 1.0f, 1.0f}},
        {"grey", Color{0.5f, 0.5f, 0.5f, 1.0f}},
        {"gray", Color{0.5f, 0.5f, 0.5f, 1.0f}},
    };
    const std::string lower = Lower(value);
    for (const auto& [name, named] : names) {
        if (lower == name) {
            color = named;
            return true;
        }
    }
    return false;
}

std::vector<RichElement> ParseRichText(std::u32string_view text, bool rich, const RichStyle& base)
{
    std::vector<RichElement> elements;
    // A code point yields at most one element, so this capacity is enough for the whole parse.
    elements.reserve(text.size());
    Stacks stacks;
    const auto current = [&](RichElement& element) {
        element.size = stacks.sizes.empty() ? base.size : stacks.sizes.back();
        if (stacks.colors.empty()) {
            element.color = base.color;
        } else {
            const Color& tag = stacks.colors.back();
            // Tag alpha is multiplied by the base alpha, so fading the whole text fades colored
            // parts too: 0.8 under a base of 0.5 gives 0.4.
            element.color = Color{tag.r, tag.g, tag.b, tag.a * base.color.a};
            element.tagColor = true;
        }
        element.bold = base.bold || stacks.bold > 0;
        element.italic = base.italic || stacks.italic > 0;
    };
    static constexpr std::u32string_view Open = U"<noparse>";
    static constexpr std::u32string_view Close = U"</noparse>";
    // Case-insensitive match at position i. Only the text is folded, and only A-Z, so the tag
    // passed in must be lower case.
    const auto at = [&](std::size_t i, std::u32string_view tag) {
        if (i + tag.size() > text.size())
            return false;
        for (std::size_t k = 0; k < tag.size(); ++k) {
            char32_t c = text[i + k];
            if (c >= U'A' && c <= U'Z')
                c = c - U'A' + U'a';
            if (c != tag[k])
                return false;
        }
        return true;
    };
    bool literal = false; // inside <noparse>: tags are text
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (rich && text[i] == U'<' && literal && at(i, Close)) {
            literal = false;
            // Stops on the tag's last character, because the loop's own increment steps past it.
            i += Close.size() - 1;
            continue;
        }
        if (rich && text[i] == U'<' && !literal && at(i, Open)) {
            literal = true;
            i += Open.size() - 1;
            continue;
        }
        if (rich && !literal && text[i] == U'<') {
            // The limit counts code points from '<' and includes both brackets. A second '<' or a
            // line break also ends the search, so in "a < b <b>" the first bracket stays text and
            // the real tag is still found.
            const std::size_t limit = std::min(text.size(), i + MaxTagLength);
            std::size_t close = i + 1;
            while (close < limit && text[close] != U'>' && text[close] != U'<' && text[close] != U'\n')
                ++close;
            if (close < limit && text[close] == U'>') {
                const std::string tag = Utf8::Encode(text.substr(i + 1, close - i - 1));
                RichElement sprite;
                sprite.kind = RichElement::Kind::Sprite;
                if (ApplyTag(tag, stacks, base, &sprite)) {
                    // Only sprite tags fill these fields; style tags change the stacks and emit
                    // nothing.
                    if (!sprite.spriteName.empty() || sprite.spriteIndex >= 0) {
                        current(sprite);
                        sprite.source = static_cast<int>(i);
                        // Covers the whole tag in the source, brackets included: 10 for
                        // <sprite=3>.
                        sprite.sourceLength = static_cast<int>(close - i + 1);
                        elements.push_back(std::move(sprite));
                    }
                    i = close;
                    continue;
                }
            }
        }
        // Also reached by a '<' whose tag was rejected: only the bracket is emitted here, and the
        // characters after it go through the loop in turn.
        RichElement element;
        element.code = text[i];
        element.source = static_cast<int>(i);
        current(element);
        elements.push_back(std::move(element));
    }
    return elements;
}

} // namespace Engine::detail
