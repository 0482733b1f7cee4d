/*
 * Drives CloudServices over an in-memory preference store and checks how a player identity is
 * made, kept, replaced and withheld. Requests are answered through callbacks that run only when
 * the test pumps Update, so the tests follow a fixed order: ask, pump, then look at the stored
 * answer. The store outlives the service built on it, which is how the tests imitate restarts and
 * separate devices.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "sdk/account/CloudServices.h"

namespace Sdk::Account {
namespace {

using Answer = std::optional<std::optional<std::string>>; // outer: arrived; inner: error

// The callback keeps a reference, so the Answer must outlive the pump that delivers it. Even a
// call without an error fills the outer optional, which tells "answered, no error" from "not
// answered yet".
CloudServices::Completion Into(Answer& answer)
{
    return [&answer](const std::optional<std::string>& error) { answer = error; };
}

// Initialises and signs in, pumping until each answer arrives.
std::string SignIn(CloudServices& services)
{
    Answer initialized, signedIn;
    services.InitializeAsync("production", Into(initialized));
    services.Update(0.0);
    services.SignInAnonymouslyAsync(Into(signedIn));
    services.Update(0.0);
    // The outer optional is tested first because dereferencing an unanswered one is undefined.
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    EXPECT_TRUE(initialized && !*initialized);
    EXPECT_TRUE(signedIn && !*signedIn);
    return services.PlayerId();
}

TEST(CloudServices, AnonymousPlayerIdIsStableOnOneDevice)
{
    Engine::MemoryPreferenceStore prefs;
    std::string first;
    {
        // The inner scope destroys this instance before the next is built, so the matching id
        // further down can only have come through prefs.
        CloudServices services(prefs);
        int signedInEvents = 0;
        auto subscription = services.SignedIn.Subscribe([&] { ++signedInEvents; });
        first = SignIn(services);
        EXPECT_TRUE(CloudServices::IsPlayerId(first)) << first;
        EXPECT_TRUE(services.IsSignedIn());
        EXPECT_EQ(services.EnvironmentName(), "production");
        EXPECT_EQ(prefs.GetString(CloudServices::PlayerIdKey), first);
        EXPECT_GE(prefs.FlushCount(), 1);

        services.SignInAnonymouslyAsync(nullptr); // already signed in: same player, no new session
        services.Update(0.0);
        EXPECT_EQ(services.PlayerId(), first);
        EXPECT_EQ(signedInEvents, 1);

        // Without an argument the credentials stay stored, which is what lets the next instance
        // find the same player.
        services.SignOut();
        EXPECT_FALSE(services.IsSignedIn());
        EXPECT_TRUE(services.PlayerId().empty());
        EXPECT_EQ(services.Calls(),
            (std::vector<std::string>{"Initialize(production)", "SignInAnonymously", "SignInAnonymously",
                "SignOut(clearCredentials=false)"}));
    }

    CloudServices again(prefs);
    EXPECT_EQ(SignIn(again), first) << "a second instance over the same store is the same player";

    Engine::MemoryPreferenceStore otherDevice;
    CloudServices other(otherDevice);
    EXPECT_NE(SignIn(other), first);

    again.SignOut(true);
    EXPECT_FALSE(prefs.HasKey(CloudServices::PlayerIdKey));
    EXPECT_NE(SignIn(again), first) << "cleared credentials make a new player";
}

TEST(CloudServices, MalformedStoredIdIsReplaced)
{
    // The last two differ from a well-formed id in one respect each: 32 hex digits but in upper
    // case, and lower case but only 31 digits.
    for (const char* stored :
        {"", "not-an-id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde"}) {
        SCOPED_TRACE(stored);
        Engine::MemoryPreferenceStore prefs;
        prefs.SetString(CloudServices::PlayerIdKey, stored);
        CloudServices services(prefs);
        const std::string id = SignIn(services);
        EXPECT_TRUE(CloudServices::IsPlayerId(id));
        EXPECT_EQ(prefs.GetString(CloudServices::PlayerIdKey), id);
    }
}

TEST(CloudServices, FailuresStillAnswer)
{
    const struct {
        const char* name;
        bool initSucceeds;
        bool signInSucceeds;
        std::string environment;
        std::string expectedError;
    } cases[] = {
        {"initialisation fails", false, true, "production", "no network"},
        {"empty environment", true, true, "", "the environment name is empty"},
        {"sign-in refused", true, false, "production", "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::MemoryPreferenceStore prefs;
        CloudServicesSettings settings;
        settings.initialize = Reply{c.initSucceeds, "no network", 1.0};
        settings.signIn = Reply{c.signInSucceeds, "refused", 0.5};
        CloudServices services(prefs, settings);
        std::vector<std::string> failures;
        auto subscription = services.SignInFailed.Subscribe([&](const std::string& e) { failures.push_back(e); });

        Answer initialized, signedIn;
        services.InitializeAsync(c.environment, Into(initialized));
        // 120 frames of 1/60 s give 2 s of pump time, more than the replies need. The cap turns a
        // missing answer into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < 120 && !initialized; ++frame)
            services.Update(1.0 / 60.0);
        ASSERT_TRUE(initialized);
        // Sign-in is requested even after a failed initialisation, because that request must be
        // answered too.
        services.SignInAnonymouslyAsync(Into(signedIn));
        for (int frame = 0; frame < 120 && !signedIn; ++frame)
            services.Update(1.0 / 60.0);
        ASSERT_TRUE(signedIn);

        // Picks the answer that should hold the root cause: only the "sign-in refused" row gets
        // past initialisation, so only it reads signedIn.
        const std::optional<std::string>& error = c.initSucceeds && !c.environment.empty() ? *signedIn : *initialized;
        EXPECT_EQ(error, c.expectedError);
        EXPECT_FALSE(services.IsSignedIn());
        EXPECT_TRUE(services.PlayerId().empty());
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_FALSE(prefs.HasKey(CloudServices::PlayerIdKey)) << "no player is made without a sign-in";
    }
}

} // namespace
} // namespace Sdk::Account
