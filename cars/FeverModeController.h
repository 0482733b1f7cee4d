#pragma once

#include "engine/base/Event.h"
#include "engine/random/Random.h"
#include "engine/scene/Component.h"

namespace CodeBase::Cars::Core {

// A car's fever meter. Drifting fills it (the car feeds it each physics
// step's drift value); a full meter starts a fever, during which the car
// accelerates harder and reaches a higher top speed while the driver keeps
// drifting, because the meter drains every step. Completing a drift zone
// fills it at once. Events are raised only for the player's car.
//
// Units: the meter runs 0..80 and its drains are per physics step.
class FeverModeController : public Engine::Component {
public:
    static constexpr float FeverThreshold = 80.0f;
    static constexpr float DefaultResistance = 0.05f;
    static constexpr float FeverResistance = 0.27f;
    static constexpr float PlatformBonusResistance = 0.4f;
    static constexpr float SpeedBoostScale = 1.2f;
    static constexpr float PlatformBonusSpeedBoostScale = 0.5f;
    static constexpr float RestartResistanceStep = 0.62f;
    static constexpr float FastFeverResistance = 1.25f;
    static constexpr float RestartScores = 52.0f;
    static constexpr float DriftZoneScores = 100.0f;

    // Called by every set-up of the car. A rival's fever counts for a random
    // 0.2625..0.4095 of the player's, drawn here from the car's generator.
    void Initialize(bool isPlayer, bool isPlatformBonusTrack);
    // Once per physics step of a racing car that has not finished, with the
    // step's drift value; returns the fever value the simulation uses.
    float UpdateScores(float driftScores);
    void StartFever();
    // Adds to the meter and clears the fast-restart count (a drift zone adds 100).
    void AddScores(float scores);
    void ResetFever();
    void StartFeverBonusTrack();
    // The replay's recorded fever value; `started` raises Started.
    void SetReplayState(float value, bool started);

    // The generator the rival's fever scale is drawn from (the race's); the
    // component's own fixed-seed generator until one is given.
    void SetRandom(Engine::Random* random) { _random = random; }

    // --- read-outs ------------------------------------------------------------
    float FeverValue() const { return _feverValue; } // unscaled
    float FeverScale() const { return _feverScale; }
    float CurrentScores() const { return _currentScores; }
    float Resistance() const { return _feverResistance; }
    bool IsFever() const { return _isFever; }
    int FastFeverCount() const { return _fastFeverCount; }

    // --- events ------------------------------------------------------------------
    Engine::Event<> Started; // also raised by the replay
    Engine::Event<> FeverStarted;
    Engine::Event<> FeverStopped;
    Engine::Event<float> FeverProgressChanged; // 0..1

private:
    bool _isPlayer = false;
    bool _isFever = false;
    bool _isPlatformBonusTrack = false;
    float _feverValue = 0.0f;
    float _feverDefaultResistance = FeverResistance;
    float _feverResistance = DefaultResistance;
    float _currentScores = 0.0f;
    float _feverSpeedBoostScale = SpeedBoostScale;
    float _feverScale = 1.0f;
    int _fastFeverCount = 0;
    Engine::Random _ownRandom{7};
    Engine::Random* _random = nullptr;
};

} // namespace CodeBase::Cars::Core
