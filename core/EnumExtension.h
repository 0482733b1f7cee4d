#pragma once

#include "core/CarModelId.h"
#include "core/ModelCategoryId.h"
#include "engine/math/Color.h"

namespace CodeBase::Extensions {

struct EnumExtension {
    // The three motorbikes among the car models.
    static constexpr bool IsMotorBike(Data::CarModelId modelId)
    {
        return modelId == Data::CarModelId::MotoCustom || modelId == Data::CarModelId::MotoSport
            || modelId == Data::CarModelId::MotoCyber;
    }

    // The display colour of a rarity; white for anything else.
    static constexpr Engine::Color GetColor(Data::ModelCategoryId category)
    {
        switch (category) {
        case Data::ModelCategoryId::Uncommon: return {0.09f, 0.65f, 0.01f, 1.0f};
        case Data::ModelCategoryId::Rare: return {0.09f, 0.45f, 0.84f, 1.0f};
        case Data::ModelCategoryId::Epic: return {0.99f, 0.14f, 0.52f, 1.0f};
        case Data::ModelCategoryId::Legendary: return {0.98f, 0.58f, 0.09f, 1.0f};
        }
        return Engine::Color::White();
    }
};

} // namespace CodeBase::Extensions
