/*
 * Converts between UTF-8 bytes and code points. Decoding, counting and prefix cutting all step
 * through Next, so they agree on where each code point ends and on how bad bytes count. Encoding
 * goes the other way through Append, which writes one to four bytes per code point.
 */
#include "engine/ui/Utf8.h"

namespace Engine::Utf8 {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one code point at `i`, advancing `i` past it (or past one bad byte).
char32_t Next(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return Replacement;
    }
    // Checked before any continuation byte is read, so a sequence cut short by the end of the text
    // never indexes past it.
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return Replacement;
        }
        // Each continuation byte adds six bits: C3 B6 gives 0x03, then 0x03 << 6 | 0x36 = 0xF6.
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 gives 0, below 0x80. Only the lead is skipped, so
    // the 80 then yields a second replacement.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += static_cast<std::size_t>(length);
    return value;
}

} // namespace

std::u32string Decode(std::string_view text)
{
    std::u32string result;
    // Each step consumes at least one byte, so the byte count is an upper bound on the code
    // points.
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        result.push_back(Next(text, i));
    return result;
}

void Append(std::string& out, char32_t c)
{
    // Keeps the output decodable by Next, which rejects the same values.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = Replacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Encode(std::u32string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char32_t c : text)
        Append(result, c);
    return result;
}

std::size_t Length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count)
        Next(text, i);
    return count;
}

std::string Prefix(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n)
        Next(text, i);
    // Copies the original bytes, so malformed ones stay as they were, each counted as one code
    // point.
    return std::string(text.substr(0, i));
}

} // namespace Engine::Utf8
