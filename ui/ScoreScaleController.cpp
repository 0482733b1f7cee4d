/*
 * Drives the multiplier badge through scale tweens and direct colour changes. Show resets and pops
 * it in, UpdateProgress eases the meter, StartFever and StopFever switch the label between its
 * multiplier and "x1", and Hide shrinks the badge before switching it off. Tweens are keyed by the
 * transform they move, so a method kills the running one before starting its own. Callbacks that
 * run later hold handles, because the badge may be destroyed first.
 */
#include "ui/ScoreScaleController.h"

#include <fmt/format.h>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

void ScoreScaleController::Awake()
{
    GetObject()->SetActive(false);
}

float ScoreScaleController::FillAmount() const
{
    const Engine::Image* fill = Fill.Get();
    return fill ? fill->FillAmount() : 0.0f;
}

void ScoreScaleController::Show()
{
    GetObject()->SetActive(true);
    auto& tweens = Engine::TweenManager::For(GetWorld());
    Engine::Transform& badge = GetTransform();
    // Drops a Hide still under way, which would otherwise go on shrinking the badge and switch it
    // off when it completed.
    tweens.Kill(&badge);
    if (Engine::Image* fill = Fill.Get()) {
        tweens.Kill(fill);
        fill->SetFillAmount(0.0f);
        fill->SetColor(defaultColor);
    }
    if (Engine::Text* label = ScaleLabel.Get()) {
        label->SetText("x1");
        label->SetColor(defaultColor);
    }
    badge.SetLocalScale({0.0f, 0.0f, 0.0f});
    tweens.Scale(badge, 1.0f, 0.3f);
}

void ScoreScaleController::Hide()
{
    auto& tweens = Engine::TweenManager::For(GetWorld());
    Engine::Transform& badge = GetTransform();
    tweens.Kill(&badge);
    Engine::Handle<ScoreScaleController> self = Engine::MakeHandle(this);
    // The object stays active until the shrink ends, so that the player sees it.
    tweens.Scale(badge, 0.0f, 0.3f).OnComplete([self] {
        if (ScoreScaleController* live = self.Get())
            live->GetObject()->SetActive(false);
    });
}

void ScoreScaleController::UpdateProgress(float value)
{
    if (Engine::Image* fill = Fill.Get()) {
        const float amount = fill->FillAmount();
        // From empty towards 1, successive calls give 0.1, 0.19 and 0.271. The step does not
        // depend on elapsed time, so the speed follows how often this is called.
        fill->SetFillAmount(amount + (value - amount) * FillFollow);
    }
}

void ScoreScaleController::StartFever(int scoreScale)
{
    Engine::Text* label = ScaleLabel.Get();
    if (Engine::Image* fill = Fill.Get())
        fill->SetColor(feverColor);
    Engine::Transform& badge = GetTransform();
    badge.SetLocalScale({1.0f, 1.0f, 1.0f});
    // Without a label there is nothing to punch, but the fill has already taken the fever colour.
    if (!label)
        return;
    label->SetText(fmt::format("x{}", scoreScale));
    label->SetColor(feverColor);
    Engine::Transform& labelTransform = label->GetTransform();
    auto& tweens = Engine::TweenManager::For(GetWorld());
    // A fever that starts during the last punch must begin at the resting scale, or the new punch
    // would build on a half-swollen label.
    tweens.Kill(&labelTransform);
    labelTransform.SetLocalScale({1.0f, 1.0f, 1.0f});
    // The badge swells with a fifth of the label's overshoot.
    Engine::Handle<ScoreScaleController> self = Engine::MakeHandle(this);
    Engine::Handle<Engine::Text> held = Engine::MakeHandle(label);
    tweens.PunchScale(labelTransform, {1.6f, 1.6f, 1.6f}, 0.8f, 1, 1.0f).OnUpdate([self, held] {
        ScoreScaleController* live = self.Get();
        Engine::Text* text = held.Get();
        if (!live || !text)
            return;
        const Engine::Vector3 s = text->GetTransform().LocalScale();
        // Only the part above 1 is passed on: a label at 1.5 puts the badge at 1 + 0.5 * 0.2 =
        // 1.1.
        live->GetTransform().SetLocalScale(
            {1.0f + (s.x - 1.0f) * 0.2f, 1.0f + (s.y - 1.0f) * 0.2f, 1.0f + (s.z - 1.0f) * 0.2f});
    });
}

void ScoreScaleController::StopFever()
{
    if (Engine::Text* label = ScaleLabel.Get()) {
        // Killed before the scale is reset, since another step of the punch would overwrite it.
        Engine::TweenManager::For(GetWorld()).Kill(&label->GetTransform());
        label->SetText("x1");
        label->SetColor(defaultColor);
        label->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (Engine::Image* fill = Fill.Get())
        fill->SetColor(Engine::Color::White());
}

} // namespace CodeBase::UI
