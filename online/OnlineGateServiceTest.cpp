/*
 * Checks version comparison against a table, then the gate's answers when the remote configuration
 * is not ready, when the switch takes various values and when a minimum is set or empty. The gate
 * tests use a real RemoteConfig filled through overrides.
 */
#include "online/OnlineGateService.h"

#include <gtest/gtest.h>

#include "sdk/analytics/RemoteConfig.h"

namespace CodeBase::Online {
namespace {

struct VersionCase {
    const char* left;
    const char* right;
    int expected;
};

class VersionComparison : public testing::TestWithParam<VersionCase> { };

TEST_P(VersionComparison, ComparesPartByPartAsNumbers)
{
    const auto& c = GetParam();
    EXPECT_EQ(OnlineGateService::Compare(c.left, c.right), c.expected) << c.left << " vs " << c.right;
}

// A suffix costs the whole part, not just itself: "1.2-beta" reads as 1 and 0, which equals "1.0".
INSTANTIATE_TEST_SUITE_P(Table, VersionComparison,
    testing::Values(VersionCase{"1.9", "1.10", -1}, // 9 is below 10, not "1.9" after "1.10"
        VersionCase{"1.10", "1.9", 1}, VersionCase{"1.2", "1.2.0", 0}, // missing parts count as 0
        VersionCase{"1.2.0", "1.2", 0}, VersionCase{"2-beta", "0", 0}, // not a number: 0
        VersionCase{"1.2-beta", "1.0", 0}, VersionCase{"1..3", "1.0.3", 0}, VersionCase{"", "0", 0},
        // Subtracting would wrap round here and call the newer build older.
        VersionCase{"2147483647", "-1", 1}, VersionCase{"-2147483648", "1", -1},
        VersionCase{"99999999999", "0", 0})); // beyond 32 bits: not a number

class GateFixture : public testing::Test {
protected:
    // Replaces the fixture's configuration with a fetched one holding `values`. A gate keeps a
    // reference to the configuration, so build it after this call; one made earlier would refer to
    // a destroyed object.
    void Ready(Sdk::Analytics::RemoteValues values)
    {
        Sdk::Analytics::RemoteConfigSettings settings;
        settings.overrides = std::move(values);
        settings.fetchDelaySeconds = 0.0;
        remote = std::make_unique<Sdk::Analytics::RemoteConfig>(settings);
        remote->Start();
        remote->WaitUntilFetched();
        remote->Update(0.0);
        ASSERT_TRUE(remote->IsReady());
    }

    // Never started, so it stays not ready in a test that does not call Ready.
    std::unique_ptr<Sdk::Analytics::RemoteConfig> remote = std::make_unique<Sdk::Analytics::RemoteConfig>();
};

TEST_F(GateFixture, BeforeTheRemoteConfigurationIsReadyOnlineIsAllowed)
{
    OnlineGateService gate(*remote, "1.0");
    EXPECT_TRUE(gate.RemoteEnabled());
    EXPECT_TRUE(gate.OnlineSupported());
    EXPECT_TRUE(gate.Allowed());
    EXPECT_EQ(gate.MinOnlineVersion(), "");
}

TEST_F(GateFixture, OnlyTheValueZeroSwitchesOnlineOff)
{
    // The text is compared exactly, with no trimming or parsing, so " 0" and "false" both leave
    // online play on.
    for (const auto& [value, enabled] : std::vector<std::pair<std::string, bool>>{
             {"0", false}, {"1", true}, {"false", true}, {"", true}, {" 0", true}}) {
        Ready({{"online_enabled", value}});
        OnlineGateService gate(*remote, "1.0");
        EXPECT_EQ(gate.RemoteEnabled(), enabled) << "'" << value << "'";
        EXPECT_EQ(gate.Allowed(), enabled);
    }
}

TEST_F(GateFixture, AnOlderBuildThanTheRemoteMinimumIsOutdated)
{
    Ready({{"min_online_v", "1.10"}});
    // 9 is below 10, so 1.9 falls short. 1.10.0 equals the minimum, since the missing third part
    // counts as 0, and being equal is enough.
    EXPECT_FALSE(OnlineGateService(*remote, "1.9").OnlineSupported());
    EXPECT_TRUE(OnlineGateService(*remote, "1.10.0").OnlineSupported());
    EXPECT_FALSE(OnlineGateService(*remote, "1.9").Allowed());
}

TEST_F(GateFixture, AnEmptyMinimumNeverMakesABuildOutdated)
{
    Ready({{"min_online_v", ""}});
    EXPECT_TRUE(OnlineGateService(*remote, "0.0.1").OnlineSupported());
}

// A build without a supplied version fails here, as the fallback "0" compares equal to "0".
TEST(OnlineGateBuild, TheBuildVersionIsThisProjectsNumberedVersion)
{
    EXPECT_GT(OnlineGateService::Compare(OnlineGateService::BuildVersion(), "0"), 0);
}

} // namespace
} // namespace CodeBase::Online
