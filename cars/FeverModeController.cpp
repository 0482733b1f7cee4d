/*
 * Runs the fever meter one physics step at a time. UpdateScores adds the drift, starts or ends a
 * fever, then drains the meter and eases the returned boost. The drain carries over between
 * fevers: StartFever raises it, and steps outside a fever or AddScores lower it again. Initialize
 * must come first, since it sets the scales.
 */
#include "cars/FeverModeController.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace CodeBase::Cars::Core {

void FeverModeController::Initialize(bool isPlayer, bool isPlatformBonusTrack)
{
    _currentScores = 0.0f;
    _isFever = false;
    _feverValue = 0.0f;
    _fastFeverCount = 0;
    _isPlayer = isPlayer;
    _isPlatformBonusTrack = isPlatformBonusTrack;
    Engine::Random& random = _random ? *_random : _ownRandom;
    _feverScale = isPlayer ? 1.0f : random.Range(0.25f, 0.39f) * 1.05f;
    _feverSpeedBoostScale = isPlatformBonusTrack ? PlatformBonusSpeedBoostScale : SpeedBoostScale;
    _feverDefaultResistance = _feverResistance = isPlatformBonusTrack ? PlatformBonusResistance : FeverResistance;
}

float FeverModeController::UpdateScores(float driftScores)
{
    // Anything above 80 is cut off, so a drift zone's 100 simply fills the meter.
    _currentScores = std::min(_currentScores + driftScores, FeverThreshold);
    const float progress = Engine::Mathf::Clamp01(_currentScores / FeverThreshold);

    if (_currentScores >= FeverThreshold) {
        if (!(_isPlatformBonusTrack && _isFever))
            StartFever();
    } else if (_currentScores <= 0.0f) {
        // Runs on each step with an empty meter, so the player's FeverStopped repeats and does not
        // mark a single end.
        _currentScores = 0.0f;
        _isFever = false;
        if (_isPlayer)
            FeverStopped();
    }

    if (_isFever) {
        // Closes 1.5% of the gap per step, 0.67 to 0.664 at first. A drain of 1.25 or more is left
        // alone.
        if (_feverResistance < FastFeverResistance)
            _feverResistance += (_feverDefaultResistance - _feverResistance) * 0.015f;
        _feverValue += (progress * _feverSpeedBoostScale - _feverValue) * 0.1f;
        _currentScores -= _feverResistance;
    } else {
        _feverValue = 0.0f;
        // From here a first fever starts at 0.05 + 0.62 = 0.67.
        _feverResistance = DefaultResistance;
        _currentScores -= DefaultResistance;
    }

    if (_isPlayer)
        FeverProgressChanged(progress);
    return _feverValue * _feverScale;
}

void FeverModeController::StartFever()
{
    const float r = _feverResistance + RestartResistanceStep;
    _feverResistance = r;
    _isFever = true;
    _currentScores = RestartScores;
    if (!_isPlatformBonusTrack) {
        // Restarting while the drain is still high counts as fast; the second
        // fast restart in a row pins the drain, so chained fevers burn out.
        if (r > 1.0f) {
            ++_fastFeverCount;
            if (_fastFeverCount >= 2)
                _feverResistance = FastFeverResistance;
        } else {
            _fastFeverCount = 0;
        }
    }
    if (_isPlayer) {
        Started();
        FeverStarted();
    }
}

void FeverModeController::AddScores(float scores)
{
    _fastFeverCount = 0;
    // Not capped here; the next UpdateScores caps it and starts the fever.
    _currentScores += scores;
    _feverResistance = DefaultResistance;
}

void FeverModeController::ResetFever()
{
    _isFever = false;
    _currentScores = 0.0f;
    _feverValue = 0.0f;
    _feverResistance = DefaultResistance;
    if (_isPlayer)
        FeverStopped();
}

void FeverModeController::StartFeverBonusTrack()
{
    if (!_isFever)
        StartFever();
}

void FeverModeController::SetReplayState(float value, bool started)
{
    // Sets the boost read-out alone; the meter and the fever flag stay as they are.
    _feverValue = value;
    if (started)
        Started();
}

} // namespace CodeBase::Cars::Core
