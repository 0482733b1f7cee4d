#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

// The scene's directional light (the sun): it shines along its object's
// forward (+Z) axis. Lit shaders read one such light; when several are
// enabled, the first enabled wins. Without any, RenderSettings::fallbackLight
// is used.
class Light final : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity >= 0.0f ? intensity : 0.0f; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color{1.0f, 0.96f, 0.9f, 1.0f};
    float _intensity = 1.0f;
};

} // namespace Engine
