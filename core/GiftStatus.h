#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Data {

// Where a gift car stands for the player.
enum class GiftStatus : int {
    Locked = 0,
    Received = 1,
    Owned = 2,
};

// Every named value, in declaration order.
inline constexpr std::array<GiftStatus, 3> AllGiftStatuses = {
    GiftStatus::Locked,
    GiftStatus::Received,
    GiftStatus::Owned,
};

// The value's name as declared; "" for a number without a name.
constexpr std::string_view ToString(GiftStatus value)
{
    switch (value) {
    case GiftStatus::Locked: return "Locked";
    case GiftStatus::Received: return "Received";
    case GiftStatus::Owned: return "Owned";
    }
    return {};
}

} // namespace CodeBase::Data
