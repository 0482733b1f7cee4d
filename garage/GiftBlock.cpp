/*
 * Draws one gift car from a copy of its gift record and turns a click into a choice or a rewarded
 * video, depending on the status. Construct and SetGift replace the copy and redraw the icons and
 * level label from it. An owned gift goes to the select callback; a received one shows a video
 * whose reward reaches UnlockGift, which reports the car and marks the copy as owned.
 */
#include "garage/GiftBlock.h"

#include <memory>

#include "core/CarModelData.h"
#include "core/ILocalizationService.h"
#include "engine/scene/Object.h"
#include "platform/IAdService.h"
#include "ui/FittedTexts.h"

namespace CodeBase::Garage {

void GiftBlock::Construct(Platform::IAdService& adService, const Data::Gift& gift,
    const StaticData::CarModelData& modelData, Engine::SpritePtr icon,
    std::function<void(Data::CarModelId)> selectCallback, std::function<void(Data::CarModelId)> unlockCallback,
    Services::Localization::ILocalizationService& localization)
{
    FetchComponents();
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] { UpdateLevelLabel(); });
    _adService = &adService;
    _localization = &localization;
    _gift = gift;
    _selectCallback = std::move(selectCallback);
    _unlockCallback = std::move(unlockCallback);
    Deselect();
    if (Engine::Image* level = _levelBackground.Get())
        level->SetColor(modelData.CategoryColor());
    if (Engine::Image* line = _bottomLine.Get())
        line->SetColor(modelData.CategoryColor());
    if (Engine::Image* picture = _carModelIcon.Get()) {
        picture->SetSprite(icon);
        // Without a sprite the picture is switched off rather than left as a blank image.
        picture->GetObject()->SetActive(icon != nullptr);
    }
    UpdateLevelLabel();
    UpdateState();
}

void GiftBlock::OnDestroy()
{
    _languageChanged.Reset();
    UiButton::OnDestroy();
}

void GiftBlock::SetGift(const Data::Gift& gift)
{
    _gift = gift;
    // The state goes first because it may switch the level badge on, and the label is fitted only
    // while the badge is active.
    UpdateState();
    UpdateLevelLabel();
}

void GiftBlock::UpdateLevelLabel()
{
    if (!_localization)
        return;
    if (Engine::Text* label = _levelLabel.Get())
        label->SetText(_localization->Translate("garage.gift_level", _gift.LevelToUnlock));
    if (Engine::Object* badge = _levelBadge.Get())
        if (badge->ActiveInHierarchy())
            UI::FittedTexts::Fit(*badge);
}

void GiftBlock::UpdateState()
{
    const Data::GiftStatus status = _gift.Status;
    if (Engine::Object* overlay = _overlay.Get())
        overlay->SetActive(status != Data::GiftStatus::Owned);
    if (Engine::Object* lock = _lockIcon.Get())
        lock->SetActive(status == Data::GiftStatus::Locked);
    if (Engine::Object* video = _videoIcon.Get())
        video->SetActive(status == Data::GiftStatus::Received);
    if (Engine::Object* badge = _levelBadge.Get())
        badge->SetActive(status == Data::GiftStatus::Locked);
    if (Engine::Image* line = _bottomLine.Get())
        line->GetObject()->SetActive(status == Data::GiftStatus::Owned);
}

void GiftBlock::Select()
{
    _selected = true;
    if (Engine::Object* frame = _selectFrame.Get())
        frame->SetActive(true);
}

void GiftBlock::Deselect()
{
    _selected = false;
    if (Engine::Object* frame = _selectFrame.Get())
        frame->SetActive(false);
}

void GiftBlock::OnButtonClick()
{
    // A locked gift ignores clicks, and a car already chosen is not reported again.
    if (_selected || _gift.Status == Data::GiftStatus::Locked)
        return;
    if (_gift.Status == Data::GiftStatus::Owned) {
        if (_selectCallback)
            _selectCallback(_gift.Id);
        return;
    }
    if (!_adService || _waitingForReward || !_adService->IsRewardedVideoReady())
        return;
    _waitingForReward = true;
    // One car per video, however often its reward is reported.
    auto granted = std::make_shared<bool>(false);
    // The reward may arrive after this block is gone, so the callback holds a handle instead of
    // the bare pointer. The flag is shared because copies of a std::function would otherwise each
    // carry their own.
    Engine::Handle<GiftBlock> self = Engine::MakeHandle(this);
    _adService->ShowRewardedVideo(RVPlacementName, [self, granted] {
        if (*granted)
            return;
        *granted = true;
        if (GiftBlock* block = self.Get())
            block->UnlockGift();
    });
}

void GiftBlock::UnlockGift()
{
    _waitingForReward = false;
    // The status may have changed through SetGift while the video ran; only a gift still received
    // is unlocked.
    if (_gift.Status != Data::GiftStatus::Received)
        return;
    if (_unlockCallback)
        _unlockCallback(_gift.Id);
    // The local copy is updated too, so the overlay and video icon go at once without waiting for
    // SetGift.
    _gift.Status = Data::GiftStatus::Owned;
    UpdateState();
}

} // namespace CodeBase::Garage
