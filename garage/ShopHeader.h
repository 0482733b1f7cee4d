#pragma once

#include <optional>

#include "core/CoreFwd.h"
#include "core/ModelCategoryId.h"
#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CodeBase::Garage {

// The plate above the garage's lists naming the rarity of the car on the
// podium, in the rarity's colour. Follows language changes.
class ShopHeader final : public Engine::Component {
public:
    static constexpr float ColorDuration = 0.4f; // seconds

    Engine::Handle<Engine::Image> _background; // authored
    Engine::Handle<Engine::Text> _categoryLabel; // authored

    void Construct(Services::Localization::ILocalizationService& localization);
    void UpdateModelCategory(Data::ModelCategoryId category, const Engine::Color& color);
    void OnDestroy() override { _languageChanged.Reset(); }

private:
    void UpdateCategoryLabel();

    Services::Localization::ILocalizationService* _localization = nullptr;
    std::optional<Data::ModelCategoryId> _category;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::Garage
