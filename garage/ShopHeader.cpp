/*
 * Fades the plate to a category's colour and writes its translated name, on a new category or a
 * language change. Both end in UpdateCategoryLabel, which waits until category and localization
 * are known, so they may arrive in either order.
 */
#include "garage/ShopHeader.h"

#include "core/ILocalizationService.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/GameTextKeys.h"

namespace CodeBase::Garage {

void ShopHeader::Construct(Services::Localization::ILocalizationService& localization)
{
    _localization = &localization;
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] { UpdateCategoryLabel(); });
}

void ShopHeader::UpdateModelCategory(Data::ModelCategoryId category, const Engine::Color& color)
{
    _category = category;
    if (Engine::Image* background = _background.Get()) {
        auto& tweens = Engine::TweenManager::For(GetWorld());
        // An unfinished fade is stopped first, or two would write the same colour; the new one
        // starts from the colour reached so far.
        tweens.Kill(background);
        tweens
            .To<Engine::Color>([background] { return background->GetColor(); },
                [background](Engine::Color c) { background->SetColor(c); }, color, ColorDuration)
            .SetTarget(background)
            .SetLink(Engine::MakeHandle(background));
    }
    UpdateCategoryLabel();
}

void ShopHeader::UpdateCategoryLabel()
{
    if (!_category || !_localization)
        return;
    if (Engine::Text* label = _categoryLabel.Get())
        label->SetText(_localization->Translate(UI::GameTextKeys::GarageRarityOf(*_category)));
}

} // namespace CodeBase::Garage
