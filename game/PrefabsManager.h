#pragma once

#include <string>

#include "engine/scene/Component.h"

// The templates the race builds from (resource paths), authored on the
// gameplay scene root: the player's and the rivals' car, the driver label,
// and the coin and cone of the bonus platforms' coin circle.
class PrefabsManager : public Engine::Component {
public:
    std::string PlayerCar;
    std::string OpponentCar;
    std::string PlayerInfo;
    std::string CoinPrefab;
    std::string ConePrefab;
};
