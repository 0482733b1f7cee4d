/*
 * Hands out coins from a first-in, first-out queue and builds a new one under the container when
 * the queue has no usable coin left. Get activates a coin and Release hides and queues it. A coin
 * must be released once per Get, or the queue would hand the same one out twice.
 */
#include "ui/CoinPool.h"

#include "core/IAssetProvider.h"
#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"

namespace CodeBase::UI {

CoinPool::CoinPool(Infrastructure::AssetManagement::IAssetProvider& assets, std::string coinPrefab,
    Engine::Object& container, int initialCapacity)
    : _assets(assets)
    , _coinPrefab(std::move(coinPrefab))
    , _container(Engine::MakeHandle(&container))
{
    for (int i = 0; i < initialCapacity; ++i) {
        Engine::Object* coin = Make();
        // The first failure ends the filling, so a broken template is logged once and not for each
        // coin wanted.
        if (!coin)
            break;
        coin->SetActive(false);
        _pool.push_back(Engine::MakeHandle(coin));
    }
}

Engine::Object* CoinPool::Make()
{
    Engine::Object* container = _container.Get();
    if (!container)
        return nullptr;
    try {
        Engine::Object* coin = _assets.Instantiate(_coinPrefab, container);
        if (coin)
            ++_created;
        return coin;
    } catch (const Engine::AssetError& error) {
        Engine::Log::Error("UI", std::string("No coin for the coin burst: ") + error.what());
        return nullptr;
    }
}

Engine::Object* CoinPool::Get()
{
    while (!_pool.empty()) {
        Engine::Object* coin = _pool.front().Get();
        _pool.pop_front();
        // A handle that no longer leads to a coin is dropped and the next one is tried.
        if (coin) {
            coin->SetActive(true);
            return coin;
        }
    }
    Engine::Object* coin = Make();
    if (coin)
        coin->SetActive(true);
    return coin;
}

void CoinPool::Release(Engine::Object& coin)
{
    coin.SetActive(false);
    _pool.push_back(Engine::MakeHandle(&coin));
}

} // namespace CodeBase::UI
