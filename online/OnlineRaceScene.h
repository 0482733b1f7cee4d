#pragma once

#include <functional>
#include <string>

#include "core/RemoteCarData.h"
#include "engine/math/Vector3.h"
#include "online/OnlineFwd.h"
#include "race/RaceFwd.h"

class WorldManager;
class ScoreManager;
class CameraManager;

namespace CodeBase::Online {

// What the online race world needs of the gameplay scene above it; the
// scene's root lives above this layer, so the composition root fills these
// in. Every entry may be left empty (nothing happens then).
struct OnlineRaceScene {
    std::function<WorldManager*()> world;
    std::function<ScoreManager*()> score;
    std::function<CameraManager*()> camera;
    // The open lobby screen, or null.
    std::function<IOnlineLobbyView*()> lobby;
    // Game flow: the game-over state (with whether the player won), and the
    // way back to the menu (the game loop state).
    std::function<void(bool won)> enterGameOver;
    std::function<void()> backToMenu;
    // The race HUD: entered (and touch steering on), the start timer (3, 2,
    // 1, 0 for GO, negative hides), the race-end countdown, hidden.
    std::function<void()> enterRaceHud;
    std::function<void(int count)> updateRaceTimer;
    std::function<void(int seconds)> showRaceCountdown;
    std::function<void()> hideRaceHud;
    std::function<void()> stopInput;
    // The race sound: normalised with race music at the start, faded with
    // menu music at the local end.
    std::function<void()> raceSoundStart;
    std::function<void()> raceSoundEnd;
    // A random rival's look (the game factory's).
    std::function<Data::RemoteCarData()> randomLook;
};

} // namespace CodeBase::Online
