/*
 * Opens and closes a dialog. Display starts SlideIn, which derives the background's alpha and the
 * content's height from one percentage, so the two move in step.
 */
#include "ui/ConsentDialog.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::UI {

ConsentDialog& ConsentDialog::InitializeLocalization(Services::Localization::ILocalizationService& localization)
{
    LocalizedLabels::Bind(*GetObject(), localization);
    return *this;
}

void ConsentDialog::Display()
{
    // Translations fit the card as it opens (titles shrink rather than wrap).
    FittedTexts::Fit(*GetObject());
    // Started after the fitting, so the texts have their final size before the card moves.
    _routines.Start(SlideIn(this));
}

Engine::Routine ConsentDialog::SlideIn(ConsentDialog* self)
{
    Engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    // Only red, green and blue are kept from here; the loop sets the alpha itself.
    if (Engine::Image* background = self->_background.Get())
        color = background->GetColor();
    for (int percent = 0; percent < 101; percent += SlideStepPercent) {
        const float t = std::clamp(static_cast<float>(percent) / 100.0f, 0.0f, 1.0f);
        // Both parts are looked up again after each wait, as either may have gone meanwhile.
        if (Engine::Image* background = self->_background.Get())
            background->SetColor({color.r, color.g, color.b, BackgroundAlpha * t});
        // With a resting position of 30, 0 percent gives -1700 and 45 percent gives 0.45 x 1730 -
        // 1700 = -921.5.
        if (Engine::RectTransform* content = self->_content.Get())
            content->SetAnchoredPosition({0.0f, t * (self->_contentDisplayingPosition + HiddenOffset) - HiddenOffset});
        co_await Engine::WaitForFixedStep();
    }
}

void ConsentDialog::Close()
{
    _closing = true;
    GetWorld().Destroy(GetObject());
}

} // namespace CodeBase::UI
