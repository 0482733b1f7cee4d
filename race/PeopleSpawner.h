#pragma once

#include <functional>
#include <vector>

#include "engine/random/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "race/PeopleSkinProvider.h"

namespace CodeBase::Race {

// Places a crowd: one spectator per spawn point, under this object, at the
// point's position and turn plus a small random yaw (-8 to 7 degrees), each
// with a look drawn from the skin provider. The draws come from the crowd's
// own generator, seeded by the track, so a crowd never moves the game's
// random sequence and the same track always has the same crowd.
class PeopleSpawner final : public Engine::Component {
public:
    // Makes one spectator under `parent` wearing `skin` (the template).
    using SpectatorTemplate = std::function<Engine::Object*(Engine::Object& parent, const PeopleSkin& skin)>;

    void Construct(SpectatorTemplate spectator, PeopleSkinProvider& skins, int seed);
    // Authored.
    std::vector<Engine::Handle<Engine::Object>> _spawnPoints;

    // Spawns at every point (once).
    void Spawn();
    Engine::Random& CrowdRandom() { return _random; }

private:
    SpectatorTemplate _template;
    Engine::Handle<PeopleSkinProvider> _skinProvider;
    Engine::Random _random;
    bool _spawned = false;
};

} // namespace CodeBase::Race
