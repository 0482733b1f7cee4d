#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/SceneFwd.h"
#include "game/GameFwd.h"

namespace CodeBase::Infrastructure {

// The test driver of headless whole-game runs: it plays what a player would
// (pressing play on the home screen, steering with the computer drivers'
// rule, tapping the win or fail screen's button to go on) and reports every completed campaign race as one line:
//
//     race: location=SkyCity level=3 place=1 drivers=2 score=18450 coins=14 time=48.72 hash=1f0c3a9e
//
// place: the finish place (1 in a solo race the player finished, 0 after a
// fall); score: the race's points, truncated; coins: what the player's
// balance gained from the race; time: game seconds from the start to the
// player's finish or fall; hash: FNV-1a over the final car poses and the
// standings, so two runs can be compared. A race counts as completed once
// its result was applied and the next race is built behind the home screen.
//
// With a trial stage to run (--trial ID --stage N), the driver enters that
// stage instead of pressing play on the first race, steers it, and reports
// it once its result is recorded under "trials":
//
//     trial: id=drift_school stage=2 passed=1 bonus=0 tasks=2/3 time=41.20
//
// tasks: the run's tasks that are done, of all of them. A stage that cannot
// be entered (trials locked, unknown id or number) is logged and Failed().
class RaceTestDriver {
public:
    struct Options {
        bool autopilot = false; // steer the player's car and press play
        std::optional<int> races; // stop after this many completed races
        std::function<void(const std::string& line)> report; // each result line
        // Before going on from a result screen that offers the replay, press
        // its start button and wait until the playback has come back to the
        // result screen; reported as
        //     replay: frames=2731 played=2731 screen=EndGameUI
        bool watchReplay = false;
        // With autopilot: search for an online race (as the lobby's search
        // does) instead of pressing play, and again after a search that
        // fails; a race counts once its standings were final and the game is
        // back behind the home screen.
        bool online = false;
    };

    RaceTestDriver(Engine::World& world, Options options);
    ~RaceTestDriver();

    // Runs stage `stage` (from 1) of trial `trialId` instead of the first
    // race; before the first Update.
    void RunTrialStage(std::string trialId, int stage)
    {
        _trial = std::move(trialId);
        _stage = stage;
    }
    // Once per frame, after the world's frame.
    void Update();
    int CompletedRaces() const { return _completed; }
    // A race was started and has not completed yet.
    bool RaceStarted() const { return _raceRunning; }
    // --races was given and reached.
    bool Done() const { return _options.races && _completed >= *_options.races; }
    // The trial stage asked for cannot be run.
    bool Failed() const { return _failed; }

private:
    struct Result {
        std::string location;
        int level = 0;
        int place = 0;
        int drivers = 0;
        int score = 0;
        int coinsBefore = 0;
        double time = 0.0;
        std::uint32_t hash = 0;
    };

    void Attach();
    void OnWorldInitialized();
    void OnRaceStarted();
    void OnGameEnded();
    void TapResultScreen();
    // True while the replay keeps the driver on the result screen.
    bool WatchReplay(bool onResultScreen);
    void UpdateOnline();
    // Enters the trial stage asked for; false (logged) when it cannot.
    bool EnterTrialStage();
    void ReportTrialStage();

    Engine::World& _world;
    Options _options;
    Engine::SubscriptionBag _subscriptions;
    bool _attached = false;
    bool _pressPlay = false;
    int _framesUntilPlay = 0;
    int _framesOnResultScreen = 0;
    double _startTime = 0.0;
    int _coinsAtBuild = 0;
    std::optional<Result> _ended;
    int _completed = 0;
    bool _raceRunning = false;
    bool _replayWatched = false; // this race's replay was watched (or none is offered)
    bool _replayPressed = false;
    int _replayFramesPlayed = 0;
    int _replayWaitFrames = 0;
    bool _enterOnline = false;
    bool _onlineEntered = false;
    const States::OnlineMatchState* _onlineMatch = nullptr; // the match entered last, if it started
    std::optional<std::string> _trial;
    int _stage = 1;
    bool _enterTrial = false; // enter the stage at the next update
    bool _trialEntered = false; // the stage asked for was entered
    bool _inTrial = false; // the race built is that stage
    bool _failed = false;
};

} // namespace CodeBase::Infrastructure
