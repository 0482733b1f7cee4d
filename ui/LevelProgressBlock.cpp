/*
 * Draws one block of a level strip: its place, frame, number, background and win animation. Both
 * UpdateLevel versions reset the scale and then frame the block whose id equals the current one,
 * while Select marks a block as current without touching its scale or number.
 */
#include "ui/LevelProgressBlock.h"

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

void LevelProgressBlock::Construct(int id, Engine::Vector2 position)
{
    _id = id;
    SetPosition(position);
    HideFrame();
}

void LevelProgressBlock::SetPosition(Engine::Vector2 position)
{
    if (auto* rect = GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(position);
}

void LevelProgressBlock::ShowFrame()
{
    if (Engine::Object* frame = _frame.Get())
        frame->SetActive(true);
}

void LevelProgressBlock::HideFrame()
{
    if (Engine::Object* frame = _frame.Get())
        frame->SetActive(false);
}

bool LevelProgressBlock::IsFramed() const
{
    const Engine::Object* frame = _frame.Get();
    return frame && frame->ActiveSelf();
}

void LevelProgressBlock::ResetBlockScale()
{
    // The punch has to stop first, or it would go on writing the scale after the reset.
    _scaleTween.Kill();
    GetTransform().SetLocalScale(Engine::Vector3::One());
}

void LevelProgressBlock::OnComplete()
{
    // Ends an earlier punch, so that two never drive the scale together.
    _scaleTween.Kill();
    Engine::Transform& transform = GetTransform();
    // The frame stays through the delay and goes as the punch starts.
    _scaleTween = Engine::TweenManager::For(GetWorld())
                      .PunchScale(transform, Engine::Vector3::One() * PunchScale, PunchDuration, 1, 0.5f)
                      .SetDelay(AnimationDelay)
                      .OnStart([this] { HideFrame(); });
}

void LevelBlockRegular::UpdateLevel(int levelNumber, int currentLevelId)
{
    ResetBlockScale();
    // Compares positions in the strip, not level numbers: with block 2 current, blocks 0 to 2 get
    // the complete sprite and blocks 3 and 4 the default one.
    if (Engine::Image* background = _background.Get())
        background->SetSprite(currentLevelId < _id ? _defaultStateSprite : _completeStateSprite);
    if (Engine::Text* label = _levelLabel.Get())
        label->SetText(std::to_string(levelNumber));
    if (currentLevelId == _id)
        ShowFrame();
    else
        HideFrame();
}

void LevelBlockRegular::Select()
{
    if (Engine::Image* background = _background.Get())
        background->SetSprite(_completeStateSprite);
    ShowFrame();
}

void LevelBlockBonus::UpdateLevel(int, int currentLevelId)
{
    ResetBlockScale();
    if (currentLevelId == _id)
        ShowFrame();
    else
        HideFrame();
}

void LevelBlockBonus::Select()
{
    ShowFrame();
}

} // namespace CodeBase::UI
