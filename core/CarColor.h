#pragma once

#include <string>

#include "core/CarColorId.h"
#include "engine/math/Color.h"

namespace CodeBase::StaticData {

// One named body paint.
struct CarColor {
    Data::CarColorId ColorId = Data::CarColorId::Non;
    Engine::Color ColorValue = Engine::Color::White();
    std::string ColorTexture; // resource path
};

} // namespace CodeBase::StaticData
