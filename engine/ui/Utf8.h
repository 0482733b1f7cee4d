#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// UTF-8 <-> code points. Text positions the UI toolkit reports (line starts,
// caret positions, character limits) count code points of the UTF-8 string
// given, so game code can decode once and index the result directly.
//
// Malformed input (stray continuation bytes, overlong forms, surrogates,
// values past U+10FFFF, a sequence cut short) decodes to U+FFFD per bad byte:
// hostile or corrupt text never stops the decoder.

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t codePoint);
// Number of code points Decode would return.
std::size_t Length(std::string_view text);
// The first `count` code points of the text (all of it when shorter), never
// cutting a multi-byte sequence.
std::string Prefix(std::string_view text, std::size_t count);

} // namespace Engine::Utf8
