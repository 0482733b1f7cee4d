/*
 * Forwards the result and fail screens to the race scene, and on exit leaves a connected session
 * before running the optional callback.
 */
#include "online/OnlineQuickMatch.h"

#include "online/INetworkService.h"
#include "race/IRaceResultScene.h"

namespace CodeBase::Online {

OnlineQuickMatch::OnlineQuickMatch(
    INetworkService& network, Race::IRaceResultScene& scene, std::function<void()> onExit)
    : _network(network)
    , _scene(scene)
    , _onExit(std::move(onExit))
{
}

void OnlineQuickMatch::ShowResultScreen()
{
    _scene.ShowEndGameScreen();
}

void OnlineQuickMatch::ShowFailScreen()
{
    _scene.ShowFailScreen();
}

void OnlineQuickMatch::Exit()
{
    // The callback comes second, so it runs after Leave was called.
    if (_network.IsConnected())
        _network.Leave();
    if (_onExit)
        _onExit();
}

} // namespace CodeBase::Online
