/*
 * Keeps a strip of five blocks and a fill line in step with the player's level. Construct builds
 * the blocks that never change; Show then compares the record with the level and location it last
 * showed and either redraws everything or plays the win animation. Both ways rest on the same
 * arithmetic, which maps a level to a block by its remainder modulo 5. The fill and slide tweens
 * call back into this object, so OnDestroy kills them.
 */
#include "ui/LevelProgressMap.h"

#include <algorithm>
#include <stdexcept>

#include "core/PlayerProgress.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/LevelProgressBlock.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::UI {

namespace {
Engine::Vector2 BlockPosition(float width, int id)
{
    // Spreads the ids evenly around the centre: at width 400, block 0 stands at -200, block 2 at 0
    // and block 4 at 200.
    return {width * 0.25f * static_cast<float>(id) - width * 0.5f, 0.0f};
}

// Positive modulo: levels start at 1, but a broken record must not index
// outside the strip.
int Mod5(int value)
{
    // In C++ the remainder of a negative number is negative or zero, hence the added 5: -1 gives
    // -1, then 4.
    return ((value % 5) + 5) % 5;
}
} // namespace

void LevelProgressMap::Construct(Data::PlayerProgress& playerProgress,
    Services::Localization::ILocalizationService& localization, Instantiator instantiate)
{
    _playerProgress = &playerProgress;
    _localization = &localization;
    _instantiate = std::move(instantiate);
    // Taken as already shown, so progress made before this point is not animated as a win.
    _currentLevel = playerProgress.Location.Level();
    auto* rect = GetComponent<Engine::RectTransform>();
    // Read once; block positions and fill amounts all derive from this width. Without a rect it is
    // 0, which stacks the blocks at 0 and leaves the line empty.
    _width = rect ? rect->Size().x : 0.0f;
    for (int id = 0; id < BlocksCount - 1; ++id)
        CreateBlock(id, Data::LocationType::Undefined);
    if (rect)
        rect->SetAnchoredPosition({0.0f, DefaultVerticalPosition});
    GetObject()->SetActive(false);
}

void LevelProgressMap::CreateBlock(int id, Data::LocationType location)
{
    // The slot is emptied before the new block is built, so a failed build leaves null and not a
    // pointer to the destroyed block. Code that walks the slots has to allow for null.
    if (LevelProgressBlock* old = _blocks[id]) {
        old->ResetBlockScale();
        GetWorld().Destroy(old->GetObject());
        _blocks[id] = nullptr;
    }
    // Only the last slot depends on the location, which is why Construct can pass Undefined for
    // the others.
    const bool bonus = id == BlocksCount - 1 && location != Data::LocationType::Port;
    const std::string& path = bonus ? _bonusLevelPrefab : _regularLevelPrefab;
    Engine::Object* object = _instantiate ? _instantiate(path, *GetObject()) : nullptr;
    LevelProgressBlock* block = object ? object->GetComponent<LevelProgressBlock>() : nullptr;
    if (!block) {
        // The strip shows what it can; a block that cannot be built is left out.
        Engine::Log::Error("UI", "LevelProgressMap: the template \"" + path + "\" gave no level block");
        // The template may have produced an object without the component; it is removed so that it
        // does not stay in the strip.
        if (object)
            GetWorld().Destroy(object);
        return;
    }
    block->Construct(id, BlockPosition(_width, id));
    if (_localization)
        LocalizedLabels::Bind(*object, *_localization);
    _blocks[id] = block;
}

float LevelProgressMap::FillOf(int index) const
{
    if (_width <= 0.0f)
        return 0.0f;
    // At width 400, index 2 gives (200 - 31) / 400 = 0.4225. Index 0 would be negative and is
    // clamped to 0.
    return std::clamp((_width * 0.25f * static_cast<float>(index) - FillInset) / _width, 0.0f, 1.0f);
}

void LevelProgressMap::Show()
{
    if (!_playerProgress)
        return;
    const Data::LocationProgress& location = _playerProgress->Location;
    const int level = location.Level();
    // The stored location starts as Undefined, so the first Show in a real location counts as a
    // change and builds the last block.
    const bool locationChanged = _currentLocation != location.Current;
    if (locationChanged)
        CreateBlock(BlocksCount - 1, location.Current);
    GetObject()->SetActive(true);

    if (_currentLevel >= level || locationChanged) {
        // A fill still waiting or running would overwrite the redrawn line and select a block
        // afterwards.
        StopFill();
        UpdateState(level);
    } else if (Mod5(level) == 1) {
        // The level opens a new group, as 6 does after 5, so all five numbers change and there is
        // no next block to run to.
        UpdateState(level);
    } else {
        OnLevelComplete(level);
    }
    // Stored only after the comparisons above, which need the previous values.
    _currentLocation = location.Current;
    _currentLevel = level;

    // Also stops a hide in progress, whose completion would deactivate the map that was just
    // shown.
    _slideTween.Kill();
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        _slideTween = Engine::TweenManager::For(GetWorld())
                          .To<float>([rect] { return rect->AnchoredPosition().y; },
                              [rect](float y) { rect->SetAnchoredPosition({rect->AnchoredPosition().x, y}); },
                              -DefaultVerticalPosition, ShowAnimationDuration)
                          .SetLink(Engine::MakeHandle(rect));
    }
}

void LevelProgressMap::Hide()
{
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) {
        GetObject()->SetActive(false);
        return;
    }
    // A running slide is left alone: the two end on the same frame at worst.
    _slideTween = Engine::TweenManager::For(GetWorld())
                      .To<float>([rect] { return rect->AnchoredPosition().y; },
                          [rect](float y) { rect->SetAnchoredPosition({rect->AnchoredPosition().x, y}); },
                          DefaultVerticalPosition, HideAnimationDuration)
                      .SetLink(Engine::MakeHandle(rect))
                      .OnComplete([this] { GetObject()->SetActive(false); });
}

void LevelProgressMap::UpdateState(int level)
{
    // Level 7 gives block 1, so the blocks carry the numbers 6 to 10.
    const int current = Mod5(level - 1);
    for (int i = 0; i < BlocksCount; ++i) {
        if (LevelProgressBlock* block = _blocks[i])
            block->UpdateLevel(level + i - current, current);
    }
    if (Engine::Image* fill = _progressFill.Get())
        fill->SetFillAmount(FillOf(current));
}

void LevelProgressMap::OnLevelComplete(int level)
{
    // The level passed in is the one reached, so the won one is a level lower and its block index
    // one lower still: reaching 3 means level 2 was won, which is block 1.
    const int won = Mod5(level - 2);
    if (LevelProgressBlock* block = _blocks[won])
        block->OnComplete();
    // The last block has no successor; going on would make the next index 5, outside the array.
    if (won > BlocksCount - 2)
        return;
    Engine::Image* fill = _progressFill.Get();
    if (!fill)
        return;
    StopFill();
    _fillTween = Engine::TweenManager::For(GetWorld())
                     .To<float>([fill] { return fill->FillAmount(); },
                         [fill](float amount) { fill->SetFillAmount(amount); }, FillOf(won + 1), FillDuration)
                     .SetDelay(FillDelay)
                     .SetEase(Engine::Ease::Linear)
                     .SetLink(Engine::MakeHandle(fill))
                     .OnComplete([this, next = won + 1] {
                         // Looked up when the fill ends, not captured at the start, because
                         // CreateBlock may have replaced the block by then.
                         if (LevelProgressBlock* block = _blocks[next])
                             block->Select();
                     });
}

void LevelProgressMap::StopFill()
{
    _fillTween.Kill();
}

void LevelProgressMap::OnDestroy()
{
    _fillTween.Kill();
    _slideTween.Kill();
}

} // namespace CodeBase::UI
