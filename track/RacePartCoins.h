#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/random/RandomFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFwd.h"
#include "track/PartPath.h"
#include "track/TrackFwd.h"
#include <string>

namespace CodeBase::Logic::Track {

// A short run of five coins on the outside of a bend of a race part (levels
// above 1), and the stretch of road it keeps free of checkpoints.
//
//     coins.SetPrefab(template).Create(random, difficulty);
//
// Where the run starts: one of the authored spawn distances (metres along the
// part's road), or without any a control point of the road drawn from 2 to
// count - 2. The part format refuses spawns that the run would not fit
// around, and parts too short for the drawn rule (CheckFits).
class RacePartCoins : public Engine::Component {
public:
    static constexpr int CoinsCount = 5;
    static constexpr float CoinStep = 0.018f; // spline parameter between coins
    static constexpr float StartShiftMin = -0.045f; // the run begins just before its spawn
    static constexpr float StartShiftMax = -0.01f;
    static constexpr float BaseSideDistance = 2.8f; // metres from the centre at difficulty 0
    static constexpr float SideDistancePerDifficulty = 2.4f; // metres more at difficulty 1
    static constexpr float Lift = 0.5f; // metres
    static constexpr float ReserveMargin = 0.06f; // share of the part before and after the run
    static constexpr float ReservedRun = 0.1f; // share of the part the run itself reserves
    static constexpr float SideProbe = 10.0f; // metres to the neighbours that tell the bend's side
    static constexpr int MinControlPoints = 4; // the drawn rule needs points k - 1 and k + 1 around 2..count - 2
    static constexpr const char* ContainerName = "Coins";

    void SetRoadSpline(Engine::Spline* spline);
    void SetPartPath(PartPath* path);
    // Metres along the part's road.
    void SetSpawnDistances(std::vector<float> distances) { _spawnDistances = std::move(distances); }
    const std::vector<float>& SpawnDistances() const { return _spawnDistances; }
    // A loop part reserves a fixed stretch wherever its coins lie.
    void SetLoop(bool loop) { _loop = loop; }

    // Empty when the run fits the road; otherwise what is wrong (the part
    // format reports it as a load error).
    static std::optional<std::string> CheckFits(const Engine::Spline& road, const std::vector<float>& spawnDistances);

    RacePartCoins& SetPrefab(std::shared_ptr<const Engine::Template> coin);
    // The "Coins" container, the five coins, then the reserved stretch.
    // Draws from `random` in this order: the spawn, then the start shift.
    void Create(Engine::Random& random, float difficulty);

    double StartPercent() const { return _startPercent; }
    Engine::Object* Container() const { return _container.Get(); }

private:
    Engine::Handle<Engine::Spline> _spline;
    Engine::Handle<PartPath> _path;
    std::vector<float> _spawnDistances;
    bool _loop = false;
    std::shared_ptr<const Engine::Template> _coin;
    double _startPercent = 0.0;
    Engine::Handle<Engine::Object> _container;
};

} // namespace CodeBase::Logic::Track
