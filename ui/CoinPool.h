#pragma once

#include <deque>
#include <string>

#include "core/CoreFwd.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "engine/scene/Object.h"

namespace CodeBase::UI {

// The coin images of the coin burst, made from the coin template under the
// effect layer and reused: Get takes one (or makes one when none is left),
// Release puts it back hidden. The pool never shrinks.
class CoinPool {
public:
    // The provider and the container outlive the pool.
    CoinPool(Infrastructure::AssetManagement::IAssetProvider& assets, std::string coinPrefab,
        Engine::Object& container, int initialCapacity);

    // An active coin; null when the template cannot be built.
    Engine::Object* Get();
    void Release(Engine::Object& coin);

    // Coins made so far, in use or not.
    int Created() const { return _created; }
    int Available() const { return static_cast<int>(_pool.size()); }

private:
    Engine::Object* Make();

    Infrastructure::AssetManagement::IAssetProvider& _assets;
    std::string _coinPrefab;
    Engine::Handle<Engine::Object> _container;
    std::deque<Engine::Handle<Engine::Object>> _pool;
    int _created = 0;
};

} // namespace CodeBase::UI
