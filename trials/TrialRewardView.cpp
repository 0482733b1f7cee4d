/*
 * Uses the icon path as the switch for the whole view, then sets each part on its own, so an unset
 * handle skips just that part.
 */
#include "trials/TrialRewardView.h"

#include "core/IAssetProvider.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "trials/TrialTextKeys.h"
#include "trials/TrialTexts.h"

namespace CodeBase::Trials {

void TrialRewardView::Show(const std::string& icon, bool claimable, bool owned, const TrialTexts& texts,
    Infrastructure::AssetManagement::IAssetProvider* assets)
{
    GetObject()->SetActive(!icon.empty());
    if (icon.empty())
        return;
    // Without a provider, or when the load fails, the sprite already in place stays, which after
    // an earlier call can be the previous icon.
    if (Engine::Image* picture = _icon.Get(); picture && assets)
        if (auto sprite = assets->Load<Engine::Sprite>(icon))
            picture->SetSprite(sprite);
    if (Engine::Object* rays = _rays.Get())
        rays->SetActive(claimable);
    if (Engine::Image* plate = _tagPlate.Get())
        plate->SetColor(owned ? _ownedColor : _rewardColor);
    if (Engine::Text* tag = _tagLabel.Get())
        tag->SetText(texts.Text(owned ? TrialTextKeys::Owned : TrialTextKeys::CardReward));
    if (Engine::Object* mark = _ownedMark.Get())
        mark->SetActive(owned);
}

} // namespace CodeBase::Trials
