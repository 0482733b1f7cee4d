#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace CodeBase::Online {

// The home screen's online button (on an object with a Button): opens the
// online lobby, whose screen state lives with the online races above the
// screens. Hidden while online races are switched off in the config.
class OnlineRaceButton final : public Engine::Component {
public:
    // `openLobby` runs on each click; `enabled` false hides the button.
    void Construct(std::function<void()> openLobby, bool enabled);
    void OnDestroy() override;

private:
    std::function<void()> _openLobby;
    Engine::Subscription _click;
};

} // namespace CodeBase::Online
