/*
 * Picks the garage or gift rarity key for a model category. Both lookups share one switch, so they
 * accept the same four categories.
 */
#include "ui/GameTextKeys.h"

#include <stdexcept>

namespace CodeBase::UI {

namespace {
std::string_view RarityOf(Data::ModelCategoryId category, std::string_view uncommon, std::string_view rare,
    std::string_view epic, std::string_view legendary)
{
    switch (category) {
    case Data::ModelCategoryId::Uncommon: return uncommon;
    case Data::ModelCategoryId::Rare: return rare;
    case Data::ModelCategoryId::Epic: return epic;
    case Data::ModelCategoryId::Legendary: return legendary;
    }
    // A category without a case leaves the switch and ends here, so a caller gets an exception
    // rather than an empty key.
    throw std::out_of_range("GameTextKeys: category is no rarity");
}
} // namespace

std::string_view GameTextKeys::GarageRarityOf(Data::ModelCategoryId category)
{
    return RarityOf(category, GarageUncommon, GarageRare, GarageEpic, GarageLegendary);
}

std::string_view GameTextKeys::GiftRarityOf(Data::ModelCategoryId category)
{
    return RarityOf(category, GiftUncommon, GiftRare, GiftEpic, GiftLegendary);
}

} // namespace CodeBase::UI
