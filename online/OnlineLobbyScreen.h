#pragma once

#include <functional>
#include <string>

#include "core/CoreFwd.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/IOnlineLobbyView.h"
#include "online/OnlineFwd.h"
#include "online/OnlineSetupPanel.h"

namespace CodeBase::Online {

// The online lobby: the setup panel, then (searching) a loading panel with
// animated dots, then (in a room) the waiting panel with the racers and the
// seconds until the start, which the online race world updates. Its back
// button goes home from the setup panel; once a search has begun it leaves
// the session and enters the game loop instead, so the player never stands
// on the home screen over a live online track.
//
//     Construct(...)  once, right after the template is instantiated
//     ShowSetup()     (by Construct) -> find -> ShowLoading -> ShowWaiting ...
class OnlineLobbyScreen final : public Engine::Component, public IOnlineLobbyView {
public:
    static constexpr float DotsInterval = 0.35f; // real seconds
    static constexpr int MaxDots = 3;
    static constexpr bool StartNowUnlocked = false;
    static constexpr const char* SearchingKey = "online.searching";
    static constexpr const char* WaitingKey = "online.waiting";
    static constexpr const char* StartsInKey = "online.starts_in";
    static constexpr const char* NoServerKey = "online.no_server";
    static constexpr const char* NoRaceKey = "online.no_race";

    // Authored parts.
    Engine::Handle<OnlineSetupPanel> SetupPanel;
    Engine::Handle<Engine::Object> LoadingPanel;
    Engine::Handle<Engine::Object> WaitingPanel;
    Engine::Handle<Engine::Button> BackButton;
    Engine::Handle<Engine::Button> StartNowButton;
    Engine::Handle<Engine::Text> TimerLabel;
    Engine::Handle<Engine::Text> WaitingLabel;
    Engine::Handle<Engine::Text> LoadingLabel;

    struct Actions {
        std::function<void()> startMatch; // enters the online match state
        std::function<void()> home; // the home screen (nothing started yet)
        std::function<void()> leaveMatch; // leaves the session, enters the game loop
    };
    void Construct(Actions actions, Services::Localization::ILocalizationService& localization);

    void ShowSetup();
    void ShowLoading(const std::string& message);
    void HideLoading();
    // A failure the player should read before going home.
    void ShowStatus(const std::string& text);
    bool Searching() const { return _searching; }
    const std::string& LoadingText() const;

    // IOnlineLobbyView
    void ShowWaiting() override;
    void UpdateWaiting(int racers, int capacity, int secondsLeft, bool canStartNow) override;
    void ShowFailure(bool serverSilent) override;

    void OnDestroy() override;

private:
    void OnFind();
    void OnBack();
    static Engine::Routine Dots(OnlineLobbyScreen* self);

    Actions _actions;
    const Services::Localization::ILocalizationService* _localization = nullptr;
    std::string _loadingMessage;
    Engine::RoutineHandle _dots;
    Engine::RoutineRunner _routines{*this};
    Engine::Subscription _find;
    Engine::Subscription _back;
    Engine::Subscription _startNow;
    bool _searching = false;
};

} // namespace CodeBase::Online
