#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Data {

// Rarity of a model or part; each value is its display colour packed as red * 65536 + green * 256 + blue.
enum class ModelCategoryId : int {
    Uncommon = 1484547,
    Rare = 1471445,
    Epic = 16589957,
    Legendary = 16487192,
};

// Every named value, in declaration order.
inline constexpr std::array<ModelCategoryId, 4> AllModelCategoryIds = {
    ModelCategoryId::Uncommon,
    ModelCategoryId::Rare,
    ModelCategoryId::Epic,
    ModelCategoryId::Legendary,
};

// The value's name as declared; "" for a number without a name.
constexpr std::string_view ToString(ModelCategoryId value)
{
    switch (value) {
    case ModelCategoryId::Uncommon: return "Uncommon";
    case ModelCategoryId::Rare: return "Rare";
    case ModelCategoryId::Epic: return "Epic";
    case ModelCategoryId::Legendary: return "Legendary";
    }
    return {};
}

} // namespace CodeBase::Data
