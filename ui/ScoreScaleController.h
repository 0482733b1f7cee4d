#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIFwd.h"

namespace CodeBase::UI {

// The HUD's score multiplier badge: the fever meter's fill and the current
// multiplier ("x1", or "x3" while a fever with multiplier 3 runs).
// Hidden until the HUD shows it.
class ScoreScaleController final : public Engine::Component {
public:
    // The fill follows its target by a tenth of the remaining distance per call.
    static constexpr float FillFollow = 0.1f;

    // Authored parts.
    Engine::Handle<Engine::Text> ScaleLabel;
    Engine::Handle<Engine::Image> Fill;
    Engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color feverColor{1.0f, 0.78f, 0.1f, 1.0f};

    // Pops in (scale 0 to 1 over 0.3 s) showing "x1" and an empty meter.
    void Show();
    void Hide();
    void UpdateProgress(float value);
    void StartFever(int scoreScale);
    void StopFever();

    float FillAmount() const;

    void Awake() override;
};

} // namespace CodeBase::UI
