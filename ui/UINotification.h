#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIFwd.h"
#include "ui/IUINotification.h"
#include "ui/UIFwd.h"
#include "ui/NotificationAnimator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

// A toast: an icon and a line of text that slide in from above, stay and
// slide out to the right, then destroy themselves.
class UINotification final : public Engine::Component, public IUINotification {
public:
    Engine::Handle<Engine::Text> _descriptionLabel;
    Engine::Handle<Engine::Image> _icon;
    Engine::Handle<NotificationAnimator> _displayAnimator;

    // Text and icon (null keeps the authored icon), texts fitted, hidden.
    void Construct(const std::string& description, Engine::SpritePtr icon);

    void Show(std::function<void()> removedCallback) override;
    std::string Description() const;

private:
    void Remove();

    std::function<void()> _removedCallback;
};

} // namespace CodeBase::UI
