#pragma once

#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIFwd.h"

namespace CodeBase::UI {

// A button whose owner hands it what a click does. Every SetClickCallback
// adds one more listener (nothing removes them), so an owner calls it once.
class SimpleButton final : public Engine::Component {
public:
    // The toolkit button; by default the one of the same object.
    void SetButton(Engine::Button* button) { _button = button; }
    void SetClickCallback(std::function<void()> callback);
    void Enable();
    void Disable();

    void OnDestroy() override { _clicks.Clear(); }

private:
    Engine::Button* Target();

    Engine::Button* _button = nullptr;
    Engine::SubscriptionBag _clicks;
};

} // namespace CodeBase::UI
