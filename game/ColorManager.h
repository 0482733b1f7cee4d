#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

// Named colours authored on the gameplay scene root: the finish-boost
// pop-up's, the perfect drift zone's and a green.
class ColorManager : public Engine::Component {
public:
    Engine::Color YELLOW_ORANGE{1.0f, 0.6f, 0.0f, 1.0f};
    Engine::Color YELLOW{1.0f, 0.92f, 0.016f, 1.0f};
    Engine::Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
};
