#pragma once

#include <string>
#include <vector>

namespace CodeBase::StaticData {

// Authored at "StaticData/Racers/RacerNames": the computer drivers' names as
// { "Names": [ {"Region": "all", "Name": "Apex"}, ... ] }, in table order.
// Each entry is kept as "<region>|<name>", the form NicknameBase hands out
// from; entries without a name are left out (and reported).
struct RacerNamesData {
    std::vector<std::string> Names;
};

} // namespace CodeBase::StaticData
