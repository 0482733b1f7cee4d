#include "game/RaceTestDriver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include "cars/CarController.h"
#include "core/AllServices.h"
#include "core/GameStateMachine.h"
#include "core/IGameStateMachine.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "core/WorldServices.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "core/IGameStateMachine.h"
#include "game/Managers.h"
#include "game/OnlineMatchState.h"
#include "online/OnlineRaceWorld.h"
#include "race/DriverProgress.h"
#include "race/IRaceReplay.h"
#include "race/RaceReplay.h"
#include "race/RivalBrain.h"
#include "race/RouteAutopilot.h"
#include "race/ScoreManager.h"
#include "trials/ITrialsService.h"
#include "trials/TrialBriefingScreen.h"
#include "trials/TrialResultScreen.h"
#include "trials/TrialStageState.h"
#include "trials/TrialTask.h"
#include "ui/ClaimMultiplierRewardButton.h"
#include "ui/EndGameUI.h"
#include "garage/GiftScreen.h"
#include "garage/RewardedVideoButton.h"
#include "ui/SkipRaceButton.h"
#include "ui/FailScreen.h"
#include "ui/ReplayControl.h"

namespace CodeBase::Infrastructure {

namespace {

struct Fnv1a {
    std::uint32_t value = 2166136261u;
    void Add(std::uint32_t word)
    {
        for (int i = 0; i < 4; ++i) {
            value ^= (word >> (8 * i)) & 0xFFu;
            value *= 16777619u;
        }
    }
    void Add(float f) { Add(std::bit_cast<std::uint32_t>(f == 0.0f ? 0.0f : f)); }
    void Add(int i) { Add(static_cast<std::uint32_t>(i)); }
};

void AddPose(Fnv1a& hash, const Cars::Core::CarController* car)
{
    if (!car) {
        hash.Add(-1);
        return;
    }
    const Cars::Core::CarSimState state = car->CaptureSimState();
    for (const float f : state.ToFloats())
        hash.Add(f);
}

Data::PlayerProgress* ProgressOf(Engine::World& world)
{
    auto* services = Services::WorldServices::Of(world);
    auto* progress
        = services ? services->Single<CodeBase::Services::PersistentProgress::IPersistentProgressService>() : nullptr;
    return progress ? &progress->Progress() : nullptr;
}

// The play button's press waits this many frames after the race was built,
// as a player's would.
constexpr int PlayDelayFrames = 2;

} // namespace

RaceTestDriver::RaceTestDriver(Engine::World& world, Options options)
    : _world(world)
    , _options(std::move(options))
{
}

RaceTestDriver::~RaceTestDriver() = default;

void RaceTestDriver::Attach()
{
    WorldManager* world = Managers::World();
    if (!world || !Managers::Root())
        return;
    _attached = true;
    _subscriptions += world->WorldInitialized.Subscribe([this] { OnWorldInitialized(); });
    _subscriptions += world->RaceStarted.Subscribe([this] { OnRaceStarted(); });
    _subscriptions += world->GameEnded.Subscribe([this] { OnGameEnded(); });
    // The first race may have been built in the frame the scene was wired.
    if (world->PlayerCar())
        OnWorldInitialized();
}

bool RaceTestDriver::EnterTrialStage()
{
    auto* services = Services::WorldServices::Of(_world);
    auto* trials = services ? services->Single<Trials::ITrialsService>() : nullptr;
    auto* machine = services ? services->Single<States::IGameStateMachine>() : nullptr;
    if (!trials || !machine) {
        Engine::Log::Error("Test Driver", "The game has no trials service to run a stage with");
        return false;
    }
    if (!trials->IsUnlocked()) {
        Engine::Log::Error("Test Driver",
            "The trials are locked: they open at level " + std::to_string(trials->UnlockLevel()));
        return false;
    }
    const Trials::Trial* trial = trials->TrialFor(*_trial);
    const Trials::TrialStageTicket ticket{trial, _stage - 1, false};
    if (!ticket.IsValid()) {
        Engine::Log::Error("Test Driver",
            "No stage " + std::to_string(_stage) + " in trial '" + *_trial + "'");
        return false;
    }
    _trialEntered = true;
    _inTrial = true;
    machine->Enter<Trials::TrialStageState>(ticket);
    // A stage that cannot be built sends the game back to its loop at once.
    const auto* states = dynamic_cast<States::GameStateMachine*>(machine);
    if (states && !dynamic_cast<Trials::TrialStageState*>(states->ActiveState())) {
        Engine::Log::Error("Test Driver", "Stage " + std::to_string(_stage) + " of '" + *_trial + "' could not be run");
        _inTrial = false;
        return false;
    }
    return true;
}

void RaceTestDriver::ReportTrialStage()
{
    auto* services = Services::WorldServices::Of(_world);
    auto* trials = services ? services->Single<Trials::ITrialsService>() : nullptr;
    if (!trials)
        return;
    const Trials::TrialsProgress* record = nullptr;
    if (auto* progress = services->Single<CodeBase::Services::PersistentProgress::IPersistentProgressService>())
        record = &progress->TrialsProgress();
    const Trials::TrialTasks& tasks = trials->CurrentTasks();
    const auto done = std::count_if(tasks.begin(), tasks.end(), [](const auto& task) { return task->Done(); });
    char line[256];
    std::snprintf(line, sizeof line, "trial: id=%s stage=%d passed=%d bonus=%d tasks=%d/%d time=%.2f",
        _trial->c_str(), _stage, record && record->LastResult.Passed ? 1 : 0,
        record && record->LastResult.BonusEarned ? 1 : 0, static_cast<int>(done), static_cast<int>(tasks.size()),
        _ended ? _ended->time : 0.0);
    if (_options.report)
        _options.report(line);
}

void RaceTestDriver::OnWorldInitialized()
{
    Data::PlayerProgress* progress = ProgressOf(_world);
    if (_ended && _inTrial) {
        // The stage's result is recorded and the game is back in its loop.
        ReportTrialStage();
        _ended.reset();
        _raceRunning = false;
        _inTrial = false;
        ++_completed;
    }
    if (_trial && !_trialEntered && !_failed) {
        // Entered from the next frame's update, once this build has finished.
        _enterTrial = true;
        return;
    }
    if (_ended) {
        // The previous race's result is applied: it is complete.
        Result& r = *_ended;
        const int coins = progress ? progress->Money.Coins - r.coinsBefore : 0;
        char line[256];
        std::snprintf(line, sizeof line,
            "race: location=%s level=%d place=%d drivers=%d score=%d coins=%d time=%.2f hash=%08x", r.location.c_str(),
            r.level, r.place, r.drivers, r.score, coins, r.time, r.hash);
        if (_options.report)
            _options.report(line);
        _ended.reset();
        _raceRunning = false;
        ++_completed;
    }
    _coinsAtBuild = progress ? progress->Money.Coins : 0;
    _replayWatched = false;
    _replayPressed = false;
    _replayFramesPlayed = 0;
    _replayWaitFrames = 0;
    WorldManager* world = Managers::World();
    if (_options.online && _options.autopilot) {
        // A search that failed comes back here too, but only a race has
        // final standings (a match clears them as it starts).
        const Online::OnlineRaceWorld* online = _onlineMatch ? _onlineMatch->World() : nullptr;
        if (_onlineEntered && online && !online->Standings().empty())
            ++_completed;
        _onlineEntered = false;
        _onlineMatch = nullptr;
        if (!Done()) {
            _enterOnline = true;
            _framesUntilPlay = PlayDelayFrames;
        }
        return;
    }
    if (!_options.autopilot || !world || Done())
        return;
    Cars::Core::CarController* car = world->PlayerCar();
    if (!car || !world->Track())
        return;
    auto* autopilot = car->GetObject()->GetComponent<Race::RouteAutopilot>();
    if (!autopilot)
        autopilot = &car->GetObject()->AddComponent<Race::RouteAutopilot>();
    autopilot->Follow(world->Track()->Route());
    // A trial stage starts its own race, with its countdown.
    if (_inTrial)
        return;
    _pressPlay = true;
    _framesUntilPlay = PlayDelayFrames;
}

void RaceTestDriver::OnRaceStarted()
{
    _startTime = _world.GetTime().time;
    _raceRunning = true;
}

void RaceTestDriver::OnGameEnded()
{
    WorldManager* world = Managers::World();
    Data::PlayerProgress* progress = ProgressOf(_world);
    if (!world)
        return;
    Result r;
    if (progress) {
        r.location = std::string(Data::ToString(progress->Location.Current));
        r.level = progress->Location.Level();
    }
    r.drivers = world->DriversNumber();
    Cars::Core::CarController* car = world->PlayerCar();
    const auto* record = car ? car->GetObject()->GetComponent<Race::DriverProgress>() : nullptr;
    const bool finished = car && car->RaceFlow() && car->RaceFlow()->IsFinished();
    if (finished)
        r.place = world->IsMultiplayerRace() && record ? record->FinishPlace() : 1;
    const ScoreManager* score = Managers::Score();
    r.score = score ? Engine::Mathf::SaturateToInt(std::trunc(score->RaceScores())) : 0;
    r.coinsBefore = _coinsAtBuild;
    r.time = _world.GetTime().time - _startTime;
    Fnv1a hash;
    AddPose(hash, car);
    for (const Race::RivalBrain* rival : world->Rivals())
        AddPose(hash, rival->Car());
    for (const Race::DriverProgress* driver : world->DriversProgress()) {
        hash.Add(driver->IsPlayer() ? 0 : 1);
        hash.Add(driver->Place());
        hash.Add(driver->FinishPlace());
        hash.Add(driver->TrackPercent());
    }
    r.hash = hash.value;
    _ended = r;
}

// Frames a result screen is shown before the driver taps on: long enough
// for it to fade in, as a player would wait.
constexpr int ResultScreenFrames = 30;

void RaceTestDriver::TapResultScreen()
{
    UIManager* ui = Managers::UI();
    UI::IScreenState* screen = ui ? ui->CurrentScreen() : nullptr;
    auto* component = dynamic_cast<Engine::Component*>(screen);
    const bool replayable = dynamic_cast<UI::EndGameUI*>(screen) || dynamic_cast<UI::FailScreen*>(screen);
    // A trial stage's briefing is tapped on like a result screen: its OK.
    const bool result = replayable || dynamic_cast<Garage::GiftScreen*>(screen)
        || dynamic_cast<Trials::TrialBriefingScreen*>(screen) || dynamic_cast<Trials::TrialResultScreen*>(screen);
    const bool shown = result && component->GetObject()->ActiveInHierarchy();
    // The replay is watched from the race's own result screen, before the gift screen.
    if (_options.watchReplay && WatchReplay(replayable && shown)) {
        _framesOnResultScreen = 0;
        return;
    }
    if (!shown) {
        _framesOnResultScreen = 0;
        return;
    }
    if (++_framesOnResultScreen < ResultScreenFrames)
        return;
    // Online, a player out of the race early waits on the fail screen until
    // the race's standings are final for everyone.
    if (_options.online && _onlineEntered) {
        const ScoreManager* score = Managers::Score();
        if (score && score->FinishPlace <= 0)
            return;
    }
    _framesOnResultScreen = 0;
    // A trial stage's result leads back to the trials window (the run is
    // reported back in the game loop); a claimable trial offers only its claim.
    if (auto* trialResult = dynamic_cast<Trials::TrialResultScreen*>(screen)) {
        Engine::Button* menu = trialResult->_menuButton.Get();
        if (menu && menu->GetObject()->ActiveInHierarchy() && menu->IsInteractable())
            return menu->Press();
        if (Engine::Button* action = trialResult->_actionButton.Get(); action && action->IsInteractable())
            action->Press();
        return;
    }
    // The screen's first live button that needs no video: the plain claim
    // (or "next race") on the win screen, "restart" on the fail screen, the
    // way back on the gift screen. The doubling claim and the gift videos are
    // passed over: the buttons without a video come after their delays.
    for (Engine::Button* button : component->GetObject()->GetComponentsInChildren<Engine::Button>(false)) {
        if (!button->IsInteractable() || button->GetComponent<UI::ClaimMultiplierRewardButton>()
            || button->GetComponent<UI::SkipRaceButton>() || button->GetComponent<Garage::RewardedVideoButton>())
            continue;
        button->Press();
        return;
    }
}

bool RaceTestDriver::WatchReplay(bool onResultScreen)
{
    if (_replayWatched || !_ended)
        return false;
    auto* services = Services::WorldServices::Of(_world);
    auto* replay = services ? dynamic_cast<Race::RaceReplay*>(services->Single<Race::IRaceReplay>()) : nullptr;
    if (!replay || !replay->IsEnabled()) {
        _replayWatched = true;
        return false;
    }
    if (_replayPressed) {
        if (replay->IsPlaying()) {
            ++_replayFramesPlayed;
            return true;
        }
        if (!onResultScreen)
            return true; // the playback's last step, or the way back
        _replayWatched = true;
        UIManager* ui = Managers::UI();
        const bool won = ui && ui->IsShown<UI::EndGameUI>();
        char line[160];
        std::snprintf(line, sizeof line, "replay: frames=%d played=%d screen=%s", replay->RecordedFrames(),
            replay->ReplayFrame(), won ? "EndGameUI" : "FailScreen");
        if (_options.report)
            _options.report(line);
        return false;
    }
    // The control comes a moment after the result screen (the recording
    // runs on past the finish); the driver waits for it as a player would.
    if (!onResultScreen || !replay->HasControl())
        return onResultScreen;
    if (++_replayWaitFrames < ResultScreenFrames)
        return true;
    UIManager* ui = Managers::UI();
    Engine::Object* root = ui ? ui->UiRoot() : nullptr;
    auto* control = root ? root->GetComponentInChildren<UI::ReplayControl>(false) : nullptr;
    UI::StartReplayButton* start = control ? control->StartButton() : nullptr;
    Engine::Button* button = start ? start->GetComponent<Engine::Button>() : nullptr;
    if (!button || !button->IsInteractable() || !start->GetObject()->ActiveInHierarchy())
        return true;
    _replayPressed = true;
    button->Press();
    return true;
}

void RaceTestDriver::UpdateOnline()
{
    if (_enterOnline && --_framesUntilPlay <= 0) {
        _enterOnline = false;
        auto* services = Services::WorldServices::Of(_world);
        auto* machine = services ? services->Single<States::IGameStateMachine>() : nullptr;
        if (ScoreManager* score = Managers::Score())
            score->FinishPlace = 0;
        if (machine) {
            _onlineEntered = true;
            machine->Enter<States::OnlineMatchState>();
            // A search refused at once has already gone back to the game loop.
            const auto* concrete = dynamic_cast<const States::GameStateMachine*>(machine);
            _onlineMatch = concrete ? dynamic_cast<const States::OnlineMatchState*>(concrete->ActiveState()) : nullptr;
        }
        return;
    }
    // The online world makes the player's car once the room is joined.
    WorldManager* world = Managers::World();
    Cars::Core::CarController* car = world ? world->PlayerCar() : nullptr;
    if (_onlineEntered && car && world->Track() && !car->GetObject()->GetComponent<Race::RouteAutopilot>())
        car->GetObject()->AddComponent<Race::RouteAutopilot>().Follow(world->Track()->Route());
}

void RaceTestDriver::Update()
{
    if (!_attached)
        Attach();
    if (_enterTrial) {
        _enterTrial = false;
        if (!EnterTrialStage())
            _failed = true;
    }
    if (_options.autopilot)
        TapResultScreen();
    if (_options.online && _options.autopilot) {
        UpdateOnline();
        return;
    }
    if (!_pressPlay)
        return;
    if (--_framesUntilPlay > 0)
        return;
    _pressPlay = false;
    if (WorldManager* world = Managers::World())
        world->StartRace(false, false);
}

} // namespace CodeBase::Infrastructure
