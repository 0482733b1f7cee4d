// The real game killed at random moments during races, and started again on
// the same saves. Whatever moment the kill lands on, the restart must find a
// whole store holding the last or the one-before-last saved progress: never
// a partial or empty file, never progress gone back.
//
// CTest runs SKYPORT_CRASH_RUNS kills (20 by default, 5 in the sanitized
// build); bench/crash-restart runs 200 and prints the same table.
#include "tests/GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/EngineLogService.h"
#include "core/PlayerProgress.h"
#include "core/SaveLoadService.h"
#include "engine/base/Log.h"
#include "engine/prefs/FilePreferenceStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct KilledRun {
    int racesSeen = 0; // "race:" lines the game printed before it died
    bool killed = false; // died of the SIGKILL, not of its own accord
};

// How long the game takes here to its first result line and from one race's
// line to the next, learnt from the runs so far, so that the kills land inside
// races on a fast build and on a sanitized one alike.
struct Pace {
    double firstRaceMs = 1500.0;
    double raceMs = 400.0;
};

// Starts the game racing by itself and kills it once it has printed
// `afterRaces` results, `fraction` of a race's length later (or, with no race
// to wait for, that fraction of the way to the first result).
KilledRun RunAndKill(const fs::path& saves, std::uint32_t seed, int afterRaces, double fraction, Pace& pace)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string seedText = std::to_string(seed);
    const std::string savesText = saves.string();
    const char* argv[] = {SKYPORT_EXECUTABLE, "--headless", "--autopilot", "--trace", "--seed", seedText.c_str(),
        "--save-dir", savesText.c_str(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, SKYPORT_EXECUTABLE, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return {};
    }

    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const auto started = Clock::now();
    std::optional<Clock::time_point> deadline;
    if (afterRaces == 0)
        deadline = started + std::chrono::microseconds(static_cast<long>(fraction * pace.firstRaceMs * 1000.0));
    const auto giveUp = started + std::chrono::minutes(2);
    std::optional<Clock::time_point> lastLine;
    std::string text;
    int lines = 0;
    char buffer[4096];
    for (;;) {
        const auto now = Clock::now();
        const auto until = deadline ? *deadline : giveUp;
        if (now >= until)
            break;
        pollfd ready{out[0], POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(ms(until - now)) + 1) <= 0)
            continue;
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1)) {
            if (text.rfind("race: ", 0) != 0)
                continue;
            const auto at_line = Clock::now();
            ++lines;
            if (lines == 1)
                pace.firstRaceMs = ms(at_line - started);
            else if (lastLine)
                pace.raceMs = ms(at_line - *lastLine);
            lastLine = at_line;
            if (lines == afterRaces)
                deadline = at_line + std::chrono::microseconds(static_cast<long>(fraction * pace.raceMs * 1000.0));
        }
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Lines already in the pipe were printed before the kill.
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);

    KilledRun run;
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.racesSeen = lines;
    for (auto at = text.find("race: "); at != std::string::npos; at = text.find("race: ", at + 1))
        ++run.racesSeen;
    return run;
}

// What a restart would load from the save folder: the store as the game opens
// it, and its progress record read by the game's own reader.
struct Loaded {
    bool storeWhole = false;
    bool hasFile = false;
    std::optional<CodeBase::Data::PlayerProgress> progress;
    bool progressWhole = true;
    std::string log;
};

Loaded LoadAsTheGameWould(const fs::path& saves)
{
    Loaded loaded;
    Engine::LogCapture log;
    Engine::Log::SetStderrEnabled(false);
    loaded.hasFile = fs::exists(saves / Engine::FilePreferenceStore::FileName);
    Engine::FilePreferenceStore store(saves);
    loaded.storeWhole = !log.Contains("corrupt") && !log.Contains("cannot");
    CodeBase::Services::Logging::EngineLogService logService;
    CodeBase::Services::SaveLoad::SaveLoadService service(logService, store);
    loaded.progress = service.LoadPlayerProgress();
    loaded.progressWhole = !log.Contains("could not be read");
    Engine::Log::SetStderrEnabled(true);
    loaded.log = log.Text();
    return loaded;
}

int RacesPlayed(const CodeBase::Data::PlayerProgress& progress)
{
    return progress.Stats.Wins + progress.Stats.Losses;
}

int CrashRuns()
{
    const char* runs = std::getenv("SKYPORT_CRASH_RUNS");
    const int n = runs != nullptr ? std::atoi(runs) : 0;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitized game is ten times slower; a few kills show what the
    // sanitizers have to say about a restart, the plain build does the rest.
    return n > 0 ? n : 5;
#else
    return n > 0 ? n : 20;
#endif
}

} // namespace

TEST(CrashRestart, KilledMidRaceTheRestartLoadsTheLastOrTheOneBeforeLastSaveNeverAPartialOne)
{
    const fs::path dir = GameProcess::TempDir("crash-restart");
    const fs::path saves = dir / "saves";
    const int runs = CrashRuns();
    std::mt19937 random(20261227u);
    // Most kills land inside the first, second or third race of a run; some
    // in start-up, on the results screen or in the middle of a save.
    std::uniform_int_distribution<int> afterRaces(0, 2);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    Pace pace;

    std::map<std::string, int> outcomes;
    int racesBefore = 0; // what the previous restart loaded
    int levelBefore = 1;
    int totalRaces = 0;
    for (int run = 0; run < runs; ++run) {
        const int after = afterRaces(random);
        const KilledRun killed = RunAndKill(saves, static_cast<std::uint32_t>(run + 1), after, fraction(random), pace);
        if (!killed.killed) {
            ++outcomes["the game ended before the kill (failure)"];
            ADD_FAILURE() << "run " << run << ": the game was not killed by the SIGKILL";
            continue;
        }
        const int printed = racesBefore + killed.racesSeen;
        const Loaded loaded = LoadAsTheGameWould(saves);
        std::string outcome;
        if (!loaded.storeWhole || !loaded.progressWhole)
            outcome = "partial or corrupt save (failure)";
        else if (!loaded.progress)
            outcome = printed == 0 && !(racesBefore > 0) ? "killed before the first race was saved"
                                                         : "empty save (failure)";
        else if (RacesPlayed(*loaded.progress) < racesBefore || loaded.progress->LevelId < levelBefore)
            outcome = "progress went back (failure)";
        else if (const int races = RacesPlayed(*loaded.progress); races >= printed)
            outcome = races <= printed + 1 ? "the last save" : "more races than were played (failure)";
        else if (races == printed - 1)
            outcome = "the one-before-last save (killed while saving)";
        else
            outcome = "lost more than the last race (failure)";
        ++outcomes[outcome];
        EXPECT_EQ(outcome.find("failure"), std::string::npos)
            << "run " << run << ": " << outcome << "; printed " << printed << " races, before " << racesBefore
            << "\n" << loaded.log;
        if (loaded.progress) {
            racesBefore = RacesPlayed(*loaded.progress);
            levelBefore = loaded.progress->LevelId;
        }
        totalRaces += killed.racesSeen;
    }

    std::cout << "crash-restart: " << runs << " runs killed with SIGKILL, " << totalRaces
              << " races completed in all, progress after the last: " << racesBefore << " races, level "
              << levelBefore << "\n";
    for (const auto& [outcome, count] : outcomes)
        std::cout << "  " << count << "  " << outcome << "\n";
    EXPECT_GT(racesBefore, 0) << "no run lived long enough to save a race";
    fs::remove_all(dir);
}
