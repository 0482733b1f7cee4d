/*
 * Fills a toast while it is hidden, then plays it once and removes it. Construct sets the content
 * and leaves the object inactive; Show activates it and hands Remove to the animator as the end of
 * the animation. Without an animator Show removes the toast at once, so the caller's callback
 * still runs.
 */
#include "ui/UINotification.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/FittedTexts.h"
#include "ui/NotificationAnimator.h"

namespace CodeBase::UI {

void UINotification::Construct(const std::string& description, Engine::SpritePtr icon)
{
    if (Engine::Text* label = _descriptionLabel.Get())
        label->SetText(description);
    if (Engine::Image* image = _icon.Get(); image && icon)
        image->SetSprite(std::move(icon));
    // Fitted while active: inactive labels keep their size.
    GetObject()->SetActive(true);
    FittedTexts::Fit(*GetObject());
    GetObject()->SetActive(false);
}

std::string UINotification::Description() const
{
    const Engine::Text* label = _descriptionLabel.Get();
    return label ? label->GetText() : std::string();
}

void UINotification::Show(std::function<void()> removedCallback)
{
    _removedCallback = std::move(removedCallback);
    GetObject()->SetActive(true);
    if (NotificationAnimator* animator = _displayAnimator.Get())
        animator->Play([this] { Remove(); });
    else
        Remove();
}

void UINotification::Remove()
{
    // The callback is taken out of the member before it runs, so a second Remove from inside it
    // finds nothing to call. The explicit null is needed because a moved-from std::function may
    // still hold something.
    std::function<void()> removed = std::move(_removedCallback);
    _removedCallback = nullptr;
    if (removed)
        removed();
    // Comes last, so the callback runs before the object's destruction is asked for.
    GetWorld().Destroy(GetObject());
}

} // namespace CodeBase::UI
