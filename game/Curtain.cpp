#include "game/Curtain.h"

#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

namespace CodeBase::Infrastructure {

void Curtain::Start()
{
    SetOpacity(1.0f);
    _routines.Start(Fade(this));
}

void Curtain::SetOpacity(float opacity)
{
    _opacity = opacity;
    if (_target)
        _target(opacity);
}

Engine::Routine Curtain::Fade(Curtain* self)
{
    co_await Engine::WaitForSeconds(FadeDelay);
    // An out-quad fade (the default of a tween), stepped on the frame loop in
    // game time, so it ends with its owner.
    float elapsed = 0.0f;
    while (elapsed < FadeDuration) {
        co_await Engine::WaitForFrame();
        elapsed += self->GetTime().deltaTime;
        const float t = elapsed >= FadeDuration ? 1.0f : elapsed / FadeDuration;
        self->SetOpacity(1.0f - Engine::Easing::Evaluate(Engine::Ease::OutQuad, t));
    }
    self->SetOpacity(0.0f);
    self->GetObject()->SetActive(false);
}

} // namespace CodeBase::Infrastructure
