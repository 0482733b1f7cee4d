#pragma once

// Fixtures and stand-ins for the track tests: a physics world with the track
// layers and the authored test parts, a progress service that counts its
// saves, a routine runner and a score keeper that write down what they got.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ICoroutineRunner.h"
#include "core/testing/InMemoryProgressService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/World.h"
#include "track/ITrackScoreKeeper.h"
#include "track/TestTrackLocation.h"
#include "track/TrackBuilder.h"
#include "track/TrackLayers.h"
#include "track/TrackPartLibrary.h"

namespace CodeBase::Logic::Track::Testing {

inline std::string Part(const char* name)
{
    return std::string("Track/Parts/") + name;
}

// A world with physics and the track layers, reading parts from data/.
class TrackWorldTest : public ::testing::Test {
protected:
    TrackWorldTest()
        : physics(Engine::PhysicsWorld::Get(world))
    {
        TrackLayers::Register(physics.GetLayers());
    }

    TrackBuilder::PartSource PartSource()
    {
        return [this](const std::string& path) -> std::shared_ptr<const Engine::Template> { return parts.Load(path); };
    }

    // A fixed plan of the given parts between Start and Finish.
    static std::shared_ptr<TestTrackLocation> Plan(std::vector<std::string> raceParts, float width = 20.0f)
    {
        auto plan = std::make_shared<TestTrackLocation>();
        plan->StartPart = Part("Start");
        plan->FinishPart = Part("Finish");
        plan->RaceParts = std::move(raceParts);
        plan->RoadWidth = width;
        return plan;
    }

    Engine::World world;
    Engine::PhysicsWorld& physics;
    Engine::AssetDatabase database{SKYPORT_DATA_DIR};
    TrackPartLibrary parts{database};
};

// A plan whose every answer is a field, for builds with chosen rules.
class ScriptedLocation final : public ITrackLocation {
public:
    std::vector<std::string> Parts;
    float Width = 20.0f;
    bool WidthImposed = true;
    bool Bonus = false;
    bool PlatformBonus = false;
    int Drivers = 1;
    std::vector<int> RacesAsked; // the race numbers ConfigurationFor was asked for

    std::vector<std::string> ConfigurationFor(int race) override
    {
        RacesAsked.push_back(race);
        return Parts;
    }
    std::string Environment() override { return {}; }
    float MaxSpeedBoost() override { return 0.7f; }
    bool RivalSlowdownAllowed() override { return false; }
    bool SpeedDifficultyApplied() override { return true; }
    float PerformanceMultiplier() override { return 0.75f; }
    float RoadWithFor(int) override { return Width; }
    bool IsRoadWidthAppliedFor(int) override { return WidthImposed; }
    int EnvironmentLevelFor(int level) override { return level; }
    bool IsPlatformBonus(int) override { return PlatformBonus; }
    bool IsBonus(int) override { return Bonus; }
    bool IsRequiredCoinsFor(int) override { return false; }
    bool IsRequiredCheckpointsFor(int) override { return false; }
    bool IsRequiredBordersFor(int) override { return false; }
    int DriversNumberFor(int) override { return Drivers; }
};

using FakeProgressService = CodeBase::Testing::InMemoryProgressService;

// Keeps the player record on the heap as the game's progress service does:
// a load replaces the record and frees the one before, so whatever still
// points into the old record reads freed memory.
class ReloadingProgressService final : public Services::PersistentProgress::IPersistentProgressService {
public:
    explicit ReloadingProgressService(Data::PlayerProgress record) { Reload(std::move(record)); }
    // As a load from storage: the held record is replaced by `record`.
    void Reload(Data::PlayerProgress record) { _progress = std::make_unique<Data::PlayerProgress>(std::move(record)); }

    Data::PlayerProgress& Progress() override { return *_progress; }
    Trials::TrialsProgress& TrialsProgress() override { return _trials; }
    Data::AdProgress& AdProgress() override { return _ads; }
    void Save() override { }
    void Load() override { }
    void SaveTrialsProgress() override { }
    void LoadTrialsProgress() override { }
    void SaveAdProgress() override { }
    void LoadAdProgress() override { }

private:
    std::unique_ptr<Data::PlayerProgress> _progress;
    Trials::TrialsProgress _trials;
    Data::AdProgress _ads;
};

// A player record whose campaign stands in `location` at `level`.
inline Data::PlayerProgress RecordAt(Data::LocationType location, int level)
{
    const bool skyCity = location == Data::LocationType::SkyCity;
    Data::PlayerProgress record;
    record.Location = Data::LocationProgress::Create(skyCity ? level : 1);
    if (!skyCity)
        record.Location.UnlockLocation(location, level);
    record.Location.SetCurrent(location);
    return record;
}

class WorldRoutines final : public Infrastructure::ICoroutineRunner {
public:
    explicit WorldRoutines(Engine::World& world)
        : _runner(world)
    {
    }
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override { return _runner.Start(std::move(routine)); }
    void StopCoroutine(const Engine::RoutineHandle& handle) override { _runner.Stop(handle); }

private:
    Engine::RoutineRunner _runner;
};

class RecordingScoreKeeper final : public ITrackScoreKeeper {
public:
    void SetPlatformBonusTrack(bool value) override { platformBonus.push_back(value); }
    float GlobalDifficulty() const override { return 0.0f; }
    std::vector<bool> platformBonus;
};

} // namespace CodeBase::Logic::Track::Testing
