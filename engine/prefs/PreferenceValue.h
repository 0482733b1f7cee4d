#pragma once

#include <map>
#include <string>
#include <variant>

namespace Engine {

// What a preference key holds: an integer or a string. Stores keep their
// keys sorted so that anything written from them comes out in the same order
// every time.
using PreferenceValue = std::variant<int, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

} // namespace Engine
