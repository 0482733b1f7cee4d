#pragma once

#include "engine/base/Event.h"

namespace CodeBase::Online {

// The lobby screen as the online race world drives it once a room is joined.
class IOnlineLobbyView {
public:
    virtual ~IOnlineLobbyView() = default;
    virtual void ShowWaiting() = 0;
    virtual void UpdateWaiting(int racers, int capacity, int secondsLeft, bool canStartNow) = 0;
    // The match could not start: the server did not answer, or no race
    // could be joined. The player reads it before going home.
    virtual void ShowFailure(bool serverSilent) = 0;
    Engine::Event<> StartNowRequested;
};

} // namespace CodeBase::Online
