#pragma once

#include <functional>

#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "core/Gift.h"
#include "engine/base/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/PlatformFwd.h"
#include "ui/UiButton.h"

namespace CodeBase::Garage {

// One gift car in the garage's Gifts tab: a locked gift shows a lock and
// the campaign level at which the meter reaches it, a received one a video
// icon (its video makes it the player's), an owned one a line in its rarity
// colour and is chosen like any owned car.
class GiftBlock final : public UI::UiButton {
public:
    static constexpr const char* RVPlacementName = "Shop_Special_Skin";

    // Authored.
    Engine::Handle<Engine::Image> _carModelIcon;
    Engine::Handle<Engine::Image> _levelBackground;
    Engine::Handle<Engine::Image> _bottomLine;
    Engine::Handle<Engine::Text> _levelLabel;
    Engine::Handle<Engine::Object> _levelBadge;
    Engine::Handle<Engine::Object> _selectFrame;
    Engine::Handle<Engine::Object> _overlay;
    Engine::Handle<Engine::Object> _lockIcon;
    Engine::Handle<Engine::Object> _videoIcon;

    void Construct(Platform::IAdService& adService, const Data::Gift& gift,
        const StaticData::CarModelData& modelData, Engine::SpritePtr icon,
        std::function<void(Data::CarModelId)> selectCallback, std::function<void(Data::CarModelId)> unlockCallback,
        Services::Localization::ILocalizationService& localization);
    // The gift as the service now sees it (status and level).
    void SetGift(const Data::Gift& gift);
    void UpdateState();
    void Select();
    void Deselect();

    const Data::Gift& Gift() const { return _gift; }
    bool Selected() const { return _selected; }
    void OnDestroy() override;

protected:
    void OnButtonClick() override;

private:
    void UpdateLevelLabel();
    void UnlockGift();

    Data::Gift _gift;
    Platform::IAdService* _adService = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    std::function<void(Data::CarModelId)> _selectCallback;
    std::function<void(Data::CarModelId)> _unlockCallback;
    bool _selected = false;
    bool _waitingForReward = false;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::Garage
