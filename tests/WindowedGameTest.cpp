#include <gtest/gtest.h>

#include <cerrno>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GameProcess.h"

namespace {

using namespace std::chrono_literals;

// The first program of that name on PATH, or empty.
std::filesystem::path OnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return {};
}

// Starts a program with its output into a file; its process id.
pid_t Spawn(const std::vector<std::string>& argv, const std::filesystem::path& output,
    const std::vector<std::pair<std::string, std::string>>& environment)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// Waits for the process to end (at most `limit`); its exit code, or -1 when
// it did not end by itself (it is then killed) or died of a signal.
int WaitExit(pid_t pid, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// A virtual X display of our own for the duration of a test.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& dir)
    {
        // A busy machine now and then loses a server at start-up (it cannot
        // report its display); a few tries keep that from failing the test.
        for (int attempt = 0; attempt < 3 && _display.empty(); ++attempt)
            Start(dir);
    }
    ~VirtualDisplay()
    {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            WaitExit(_pid, 10s);
        }
    }
    const std::string& Display() const { return _display; }

private:
    void Start(const std::filesystem::path& dir)
    {
        const std::filesystem::path xvfb = OnPath("Xvfb");
        if (xvfb.empty())
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const int log = open((dir / "xvfb.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(log, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
                static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number it took, and a newline, once it
        // accepts clients; a signal may cut the read short.
        std::string number;
        char buffer[16];
        for (;;) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            number.append(buffer, buffer + n);
            if (number.back() == '\n')
                break;
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
            number.pop_back();
        if (!number.empty()) {
            _display = ":" + number;
            return;
        }
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            WaitExit(_pid, 10s);
            _pid = -1;
        }
    }

    pid_t _pid = -1;
    std::string _display;
};

// The game in a real window: it reaches the home screen and a close of the
// window (SDL turns SIGTERM into the same quit) ends it with status 0.
TEST(WindowedGame, ShowsTheHomeScreenAndExitsCleanlyWhenClosed)
{
    const auto dir = GameProcess::TempDir("windowed");
    VirtualDisplay display(dir);
    if (display.Display().empty())
        GTEST_SKIP() << "no Xvfb to open a window on (scripts/install-deps installs it)";

    const auto saves = dir / "saves";
    std::filesystem::create_directories(saves);
    // A first start asks for consent on screen; answered by script here, so
    // the home screen follows without a player.
    const pid_t game = Spawn({SKYPORT_EXECUTABLE, "--save-dir", saves.string(), "--consent", "no"}, dir / "game.out",
        {{"DISPLAY", display.Display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_GT(game, 0);

    // A guard against a hang, not a speed goal.
    const auto started = std::chrono::steady_clock::now();
    bool home = false;
    while (!home && std::chrono::steady_clock::now() - started < 60s) {
        home = GameProcess::ReadFile(saves / "skyport.log").find("screen: HomeScreenState") != std::string::npos;
        int status = 0;
        if (!home && waitpid(game, &status, WNOHANG) == game)
            FAIL() << "the game ended before its home screen:\n" << GameProcess::ReadFile(dir / "game.out");
        std::this_thread::sleep_for(20ms);
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("home screen after %.2f s of wall time\n", seconds);
    EXPECT_TRUE(home) << GameProcess::ReadFile(saves / "skyport.log");

    kill(game, SIGTERM);
    EXPECT_EQ(WaitExit(game, 30s), 0) << GameProcess::ReadFile(dir / "game.out");
    EXPECT_TRUE(std::filesystem::exists(saves / "prefs.json")) << "the save is kept on the way out";
    std::filesystem::remove_all(dir);
}

} // namespace
