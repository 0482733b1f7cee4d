/*
 * Checks which addresses may be opened, how the null device mends bad facts, and what the desktop
 * device reports and starts. Most tests stay in memory, but the opener test starts a real /bin/sh
 * process and exchanges its result through files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/NullDevice.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

TEST(Device, OpenableUrls)
{
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c&d=e#f", true},
        {"https://example.com/?q=$(id);`id`|x", true}, // harmless: never reaches a shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com", false},
        {"https:/example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"-https://example.com", false},
        {" https://example.com", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IDevice::IsOpenableUrl(c.url), c.openable) << '"' << c.url << '"';
    // 20 + 5000 characters exceed the limit of 4096, though the address is otherwise well formed.
    EXPECT_FALSE(IDevice::IsOpenableUrl("https://example.com/" + std::string(5000, 'a')));
}

TEST(Device, NullDeviceReportsHeadlessFactsAndRecordsUrls)
{
    NullDevice device;
    EXPECT_EQ(device.ScreenWidth(), 540);
    EXPECT_EQ(device.ScreenHeight(), 960);
    EXPECT_EQ(device.Dpi(), 96.0f);
    EXPECT_EQ(device.SystemLanguage(), SystemLanguage::English);
    EXPECT_EQ(device.SystemMemorySizeMb(), 4096);
    EXPECT_EQ(device.SafeArea(), (SafeArea{0, 0, 540, 960}));

    // Must exist before the refused call for its warning to be captured.
    LogCapture log;
    EXPECT_TRUE(device.OpenUrl("https://example.com/terms"));
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("refused"));
    // Only the accepted address is recorded; the refused one leaves no entry.
    ASSERT_EQ(device.OpenedUrls().size(), 1u);
    EXPECT_EQ(device.OpenedUrls()[0], "https://example.com/terms");
}

TEST(Device, DensityAndSizesAreNeverZero)
{
    // Each bad value is replaced on its own, so the valid language survives beside the mended
    // numbers.
    DeviceInfo careless;
    careless.Dpi = 0.0f;
    careless.ScreenWidth = 0;
    careless.SystemMemorySizeMb = -1;
    careless.Language = SystemLanguage::Russian;
    NullDevice device(careless);
    EXPECT_EQ(device.Dpi(), 96.0f);
    EXPECT_EQ(device.ScreenWidth(), 540);
    EXPECT_EQ(device.SystemMemorySizeMb(), 4096);
    EXPECT_EQ(device.SystemLanguage(), SystemLanguage::Russian);
    // NaN is neither above nor below zero, so a plain "<= 0" check would let it through. This
    // round also covers SetInfo called after construction.
    careless.Dpi = std::numeric_limits<float>::quiet_NaN();
    device.SetInfo(careless);
    EXPECT_EQ(device.Dpi(), 96.0f);

    // Before SDL video is up (as in every test) the desktop device still answers.
    DesktopDevice desktop;
    EXPECT_GT(desktop.Dpi(), 0.0f);
    EXPECT_GT(desktop.SystemMemorySizeMb(), 0);
    // Both sizes are ignored, which leaves the starting width of 540.
    desktop.SetScreenSize(0, -5);
    EXPECT_EQ(desktop.ScreenWidth(), 540);
    desktop.SetScreenSize(1080, 1920);
    EXPECT_EQ(desktop.ScreenHeight(), 1920);
    // The desktop's area follows the current window size rather than being stored separately.
    EXPECT_EQ(desktop.SafeArea(), (SafeArea{0, 0, 1080, 1920}));
}

// The opener must get the address as one argument, never through a
// shell: a shell would run the commands hidden in this address.
TEST(Device, DesktopOpenerGetsTheAddressAsOneArgument)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder = fs::path(::testing::TempDir()) / ("device-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path out = folder / "opened";
    // This file appears only if some shell runs the touch command built below.
    const fs::path marker = folder / "injected";
    // sh -c receives the address as $1 and writes it out verbatim.
    DesktopDevice device({"/bin/sh", "-c", "printf '%s' \"$1\" > '" + out.string() + "'", "opener"});
    // No spaces (those are refused); ${IFS} gives a shell its space anyway.
    const std::string touch = "touch${IFS}" + marker.string();
    // Offers the command in three forms a shell would run: after a semicolon, inside $( ) and
    // between backticks.
    const std::string url = "https://example.com/?a=1;" + touch + "&b=$(" + touch + ")`" + touch + "`";
    ASSERT_TRUE(device.OpenUrl(url));

    // Wait for the child to write (bounded; this is not a speed check).
    std::string written;
    // OpenUrl returns before the child has finished, so the file may still be missing or partly
    // written. Each round reads it again, with at most 500 sleeps of 10 ms, about 5 s.
    for (int i = 0; i < 500 && written != url; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::ostringstream text;
        text << in.rdbuf();
        written = text.str();
    }
    EXPECT_EQ(written, url);
    // Checked after the wait, when the opener has had its chance to handle the address.
    EXPECT_FALSE(fs::exists(marker));

    LogCapture log;
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    // The address is valid here, so the failure comes from starting the program and must be logged
    // as such.
    DesktopDevice missing({"/nonexistent/opener"});
    EXPECT_FALSE(missing.OpenUrl("https://example.com"));
    EXPECT_TRUE(log.Contains("cannot start")) << log.Text();
    fs::remove_all(folder);
}

} // namespace
} // namespace Engine
