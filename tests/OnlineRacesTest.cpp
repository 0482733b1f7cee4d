// Whole online races in the real executables: skyport-rooms on loopback and
// two headless autopilot clients that search a match, race the room's track
// against each other and two bots, and print the same standings; the same
// through a link that loses, delays and reorders datagrams; and with one
// client killed mid-race, after which the other finishes with a bot driving
// the departed player's car.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "sdk/rooms/MemoryNetwork.h"
#include "sdk/rooms/UdpImpairmentProxy.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A UDP port nobody on loopback uses at the moment.
int FreeUdpPort()
{
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// A child process running `command` under /bin/sh; killed if still running
// when it goes.
class Child {
public:
    explicit Child(const std::string& command)
    {
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        if (posix_spawn(&_pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            _pid = -1;
    }
    ~Child()
    {
        if (_pid > 0 && !_waited) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The exit code, or -1 when it did not exit within the time.
    int Wait(std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _waited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }
    void Kill()
    {
        // The game runs under the shell: the whole group goes, as a crash would.
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _waited = true;
    }

private:
    pid_t _pid = -1;
    bool _waited = false;
};

std::string Standings(const std::string& out)
{
    const std::regex line(R"(standings: [^\n]+)");
    std::smatch match;
    return std::regex_search(out, match, line) ? match.str() : std::string{};
}

class OnlineRaces : public testing::Test {
protected:
    void SetUp() override
    {
        dir = GameProcess::TempDir("online-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        port = FreeUdpPort();
        // A fixed seed fixes the room's name, and so its track. The server
        // replaces the shell (exec), so the fixture's kill ends it.
        rooms = std::make_unique<Child>("exec " + std::string(SKYPORT_ROOMS_EXECUTABLE) + " --seed 1 --bind 127.0.0.1:"
            + std::to_string(port) + " >" + (dir / "rooms.log").string() + " 2>&1");
        std::this_thread::sleep_for(300ms);
    }

    // A player who has unlocked online play, under the name given.
    std::string Client(const std::string& name, const std::string& server, int seed)
    {
        const auto save = dir / name;
        std::filesystem::create_directories(save);
        std::ofstream(save / "prefs.json") << R"({"progress": "{\"LevelId\": 20}", "un": ")" << name << "\"}";
        return "exec " + std::string(SKYPORT_EXECUTABLE) + " --headless --autopilot --online --races 1 --trace --seed "
            + std::to_string(seed) + " --rooms " + server + " --save-dir " + save.string() + " >"
            + (dir / (name + ".out")).string() + " 2>" + (dir / (name + ".err")).string();
    }
    std::string Out(const std::string& name) { return GameProcess::ReadFile(dir / (name + ".out")); }
    std::string Err(const std::string& name) { return GameProcess::ReadFile(dir / (name + ".err")); }
    std::string Server() const { return "127.0.0.1:" + std::to_string(port); }

    void RaceTwo(const std::string& server)
    {
        Child ana(Client("Ana", server, 1));
        std::this_thread::sleep_for(1s); // Ana makes the room, Ben joins it
        Child ben(Client("Ben", server, 2));
        ASSERT_EQ(ana.Wait(240s), 0) << Err("Ana");
        ASSERT_EQ(ben.Wait(60s), 0) << Err("Ben");
        const std::string standings = Standings(Out("Ana"));
        ASSERT_FALSE(standings.empty()) << Out("Ana") << Err("Ana");
        EXPECT_EQ(Standings(Out("Ben")), standings) << "every client orders the race alike";
        EXPECT_NE(standings.find("Ana"), std::string::npos) << standings;
        EXPECT_NE(standings.find("Ben"), std::string::npos) << standings;
        EXPECT_EQ(std::count(standings.begin(), standings.end(), ','), 3) << "two players and two bots: " << standings;
    }

    std::filesystem::path dir;
    int port = 0;
    std::unique_ptr<Child> rooms;
};

TEST_F(OnlineRaces, TwoClientsOnLoopbackRaceToTheEndAndAgreeOnTheStandings)
{
    RaceTwo(Server());
}

TEST_F(OnlineRaces, TwoClientsAgreeThroughALossyDelayedReorderingLink)
{
    Sdk::Rooms::UdpImpairmentProxy proxy;
    Sdk::Rooms::LinkConditions link;
    link.latencyMs = 100; // 150 +- 50 ms
    link.jitterMs = 100;
    link.loss = 0.05;
    link.reorder = 0.02;
    // A seed whose first loss comes after a few hundred datagrams, once both
    // clients have joined: the server gives a join 5 s, and a seed that drops
    // the handshake's third and fourth datagrams (as 11 did, on every run)
    // leaves the first client's join to ENet's doubling resends, now and then
    // past that.
    ASSERT_TRUE(proxy.Start(Server(), link, 143275));
    RaceTwo(proxy.Address());
    const auto stats = proxy.GetStats();
    EXPECT_GT(stats.lost, 0u);
    EXPECT_GT(stats.reordered, 0u);
}

TEST_F(OnlineRaces, WhenAClientIsKilledMidRaceTheOtherFinishesWithABotInItsPlace)
{
    Child ana(Client("Ana", Server(), 1));
    std::this_thread::sleep_for(1s);
    auto ben = std::make_unique<Child>(Client("Ben", Server(), 2));
    // Mid-race: some seconds after Ben's race HUD came up.
    const auto end = std::chrono::steady_clock::now() + 90s;
    while (Err("Ben").find("screen: InGameUI") == std::string::npos && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(100ms);
    ASSERT_NE(Err("Ben").find("screen: InGameUI"), std::string::npos) << Err("Ben");
    std::this_thread::sleep_for(8s);
    ben->Kill();
    ASSERT_EQ(ana.Wait(240s), 0) << Err("Ana");
    const std::string standings = Standings(Out("Ana"));
    ASSERT_FALSE(standings.empty()) << Out("Ana") << Err("Ana");
    EXPECT_NE(standings.find("Ben"), std::string::npos) << "Ben's car raced on as a bot: " << standings;
    EXPECT_EQ(std::count(standings.begin(), standings.end(), ','), 3) << standings;
    EXPECT_NE(Err("Ana").find("drives the departed"), std::string::npos) << Err("Ana");
}

} // namespace
