/*
 * Drives a bar that fills as the race advances, with a block at either end. Awake colours the bar,
 * places its blocks and leaves it inactive. Show resets fill and alpha and fades in,
 * UpdateProgress moves the fill, and Hide fades out before deactivating. Show and Hide both kill
 * the group's running fade first, so that two fades do not drive one alpha.
 */
#include "ui/RaceProgressBar.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/PlayerProgress.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/CanvasGroupFade.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/RaceProgressBlock.h"

namespace CodeBase::UI {

void RaceProgressBar::Awake()
{
    if (auto* own = GetComponent<Engine::Image>())
        own->SetColor(defaultColor);
    if (Engine::Image* fill = Fill.Get())
        fill->SetColor(completedColor);
    auto* rect = GetComponent<Engine::RectTransform>();
    // Read before the loop below, because GetBlockPos works from it.
    _width = rect ? rect->Size().x : 0.0f;
    // The two end blocks are instances of the block template placed under
    // the bar; the first is the race number, the second the finish flag.
    const std::vector<RaceProgressBlock*> blocks = GetObject()->GetComponentsInChildren<RaceProgressBlock>(true);
    if (blocks.size() < static_cast<std::size_t>(BlocksCount))
        throw std::logic_error("RaceProgressBar: the bar needs two RaceProgressBlock children, found "
            + std::to_string(blocks.size()));
    for (int i = 0; i < BlocksCount; ++i) {
        blocks[static_cast<std::size_t>(i)]->Init(i, {GetBlockPos(i), 0.0f}, defaultColor, i == BlocksCount - 1);
        _blocks[static_cast<std::size_t>(i)] = Engine::MakeHandle(blocks[static_cast<std::size_t>(i)]);
    }
    if (rect)
        rect->SetAnchoredPosition({0.0f, -140.0f});
    GetObject()->SetActive(false);
}

RaceProgressBlock* RaceProgressBar::Block(int id) const
{
    return id >= 0 && id < BlocksCount ? _blocks[static_cast<std::size_t>(id)].Get() : nullptr;
}

float RaceProgressBar::GetBlockPos(int id) const
{
    // Puts the blocks one gap outside either edge: with a width of 600 and a gap of 10, block 0
    // stands at -310 and block 1 at 620 - 310 = 310.
    return (_width + 2.0f * BlockGap) * static_cast<float>(id) - _width / 2.0f - BlockGap;
}

float RaceProgressBar::FillAmount() const
{
    const Engine::Image* fill = Fill.Get();
    return fill ? fill->FillAmount() : 0.0f;
}

void RaceProgressBar::Show()
{
    // Refreshed at each Show, since the level may have changed in between.
    if (RaceProgressBlock* first = Block(0); first && _playerProgress)
        first->UpdateState(_playerProgress->Location.Level());
    auto* group = GetComponent<Engine::CanvasGroup>();
    if (group)
        group->SetAlpha(0.0f);
    if (Engine::Image* fill = Fill.Get())
        fill->SetFillAmount(0.0f);
    GetObject()->SetActive(true);
    if (group) {
        auto& tweens = Engine::TweenManager::For(GetWorld());
        tweens.Kill(group);
        FadeGroup(tweens, *group, 1.0f, 0.5f);
    }
}

void RaceProgressBar::Hide(bool isImmediately)
{
    auto* group = GetComponent<Engine::CanvasGroup>();
    auto& tweens = Engine::TweenManager::For(GetWorld());
    if (group)
        tweens.Kill(group);
    // Without a group there is nothing to fade, so the bar goes off at once.
    if (isImmediately || !group) {
        if (group)
            group->SetAlpha(0.0f);
        GetObject()->SetActive(false);
        return;
    }
    // The bar may be destroyed during the half-second fade, so the callback holds a handle and
    // checks it instead of capturing this.
    Engine::Handle<RaceProgressBar> self = Engine::MakeHandle(this);
    FadeGroup(tweens, *group, 0.0f, 0.5f).OnComplete([self] {
            if (RaceProgressBar* live = self.Get())
                live->GetObject()->SetActive(false);
        });
}

void RaceProgressBar::UpdateProgress(float targetPercent)
{
    if (Engine::Image* fill = Fill.Get()) {
        const float amount = fill->FillAmount();
        // Closes a fixed share of the remaining gap per call: from 0.2 towards 0.6 the step is 0.4
        // * FillFollow.
        fill->SetFillAmount(amount + (targetPercent - amount) * FillFollow);
    }
}

} // namespace CodeBase::UI
