#pragma once

// The home screen's menus built for a test: the screens' rig with the real
// UI factory over the game's templates (the static data's paths), the app's
// routine runner, and stand-ins for the services the menus reach: sound
// channels over memory preferences, the location service, privacy and
// leaderboards that record what they are asked, a settings record.

#include <memory>
#include <string>
#include <vector>

#include "core/AssetProvider.h"
#include "core/GameMusic.h"
#include "core/GameSoundFx.h"
#include "core/ISettingsService.h"
#include "core/ISoundService.h"
#include "core/LocationProgress.h"
#include "core/PlayerProgress.h"
#include "core/testing/FakeStaticDataService.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/IGdprService.h"
#include "platform/IPrivacyService.h"
#include "platform/ISocialPlatformService.h"
#include "track/IGameLocationService.h"
#include "track/TrackTesting.h"
#include "ui/UIFactory.h"
#include "ui/testing/ScreenRig.h"

namespace CodeBase::UI::Testing {

// Real sound channels over the given preferences, so a switch made in a menu goes through the same
// classes as in the game. Both are initialized here and ready for use from the start.
class FakeSoundService final : public Services::Sound::ISoundService {
public:
    explicit FakeSoundService(Engine::IPreferenceStore& preferences, Infrastructure::ICoroutineRunner& runner)
        : _fx(preferences, nullptr, runner)
        , _music(preferences, nullptr, "Menu", "Race")
    {
        _fx.Initialize();
        _music.Initialize();
    }
    Services::Sound::GameSoundFx& SoundFx() override { return _fx; }
    Services::Sound::GameMusic& Music() override { return _music; }
    Services::Sound::IGameSound& GetGameSound(Services::Sound::GameSoundType type) override
    {
        if (type == Services::Sound::GameSoundType::GameMusic)
            return _music;
        // Any type other than music is answered with the effects channel.
        return _fx;
    }

private:
    Services::Sound::GameSoundFx _fx;
    Services::Sound::GameMusic _music;
};

// The location service over a player record, as the game's would do it,
// without building races: Switch toggles the current location.
class FakeLocationService final : public Logic::Track::IGameLocationService {
public:
    explicit FakeLocationService(Data::PlayerProgress& progress)
        : _progress(progress)
    {
    }
    bool IsPortUnlocked() const override { return _progress.Location.IsUnlocked(Data::LocationType::Port); }
    Data::LocationType Current() const override { return _progress.Location.Current; }
    void Switch() override
    {
        // Counts the request even when the port is locked and nothing changes, so a test can tell
        // a press that did nothing from one that never arrived.
        ++switches;
        if (!IsPortUnlocked())
            return;
        _progress.Location.SetCurrent(
            Current() == Data::LocationType::Port ? Data::LocationType::SkyCity : Data::LocationType::Port);
        // Raised after the record changed, so a listener that reads Current sees the new location.
        Changed();
    }
    void UnlockPortLocation() override
    {
        // A repeated unlock changes nothing and raises no second event.
        if (IsPortUnlocked())
            return;
        _progress.Location.UnlockLocation(Data::LocationType::Port, 1);
        Unlocked();
    }
    void Initialize() override { }

    int switches = 0;

private:
    Data::PlayerProgress& _progress;
};

// One flag drives both IsApplicable and IsSettingsRequired; the other answers are fixed, and a
// consent state that is set is ignored.
class FakeGdpr final : public Platform::IGdprService {
public:
    bool settingsRequired = false;
    bool IsApplicable() const override { return settingsRequired; }
    bool ShouldShowConsentDialog() const override { return false; }
    bool PersonalizedAdsAllowed() const override { return true; }
    bool AdTrackingEnabled() const override { return true; }
    bool AnalyticsDataCollectionLimited() const override { return false; }
    Platform::ConsentState AdsConsentState() const override { return Platform::ConsentState::Yes; }
    bool IsSettingsRequired() const override { return settingsRequired; }
    void SetAdsConsentState(Platform::ConsentState) override { }
};

// Notes the order of the pages asked for as "policy" and "settings". The callbacks passed along
// are dropped, so code that waits for a page to close gets no answer.
class FakePrivacy final : public Platform::IPrivacyService {
public:
    FakeGdpr gdpr;
    std::vector<std::string> calls;
    Platform::IGdprService& Gdpr() override { return gdpr; }
    // Throws because there is no flow object to return a reference to; IsConsentFlowRequired says
    // false, so callers that ask first do not get here.
    Platform::IConsentFlow& ConsentFlow() override { throw std::logic_error("no consent flow in this test"); }
    bool IsConsentFlowRequired() const override { return false; }
    void Initialize() override { }
    void OpenPrivacyPolicyUrl(std::function<void()>) override { calls.push_back("policy"); }
    void ShowPrivacySettingsDialog(std::function<void()>) override { calls.push_back("settings"); }
};

class FakeSocial final : public Platform::ISocialPlatformService {
public:
    int shown = 0;
    void Authenticate() override { }
    void ReportPlayerStats() override { }
    void ShowLeaderboard() override { ++shown; }
    void Initialize() override { }
};

// Holds the settings in memory and hands out a reference, so a menu's change takes effect in the
// record before Save is called.
class FakeSettingsService final : public Services::Settings::ISettingsService {
public:
    Data::PlayerGameSettings settings = Data::PlayerGameSettings::CreateDefaultSettings();
    int saves = 0;
    Data::PlayerGameSettings& Settings() override { return settings; }
    void Load() override { }
    void Save() override
    {
        ++saves;
        // Raised on each save, whether or not a camera setting differs.
        CameraSettingsChanged();
    }
};

// Use it as a member or a local of a test; all it needs is made in its constructor, and the menus
// themselves are left to the test.
struct MenuRig {
    MenuRig()
    {
        // The factory already exists at this point, as members are built before the constructor's
        // body, but nothing has been asked of it yet.
        UseGameTemplates(staticData);
        progress.Location = Data::LocationProgress::Create(1);
    }
    // The template paths the game's UIStaticData names.
    static void UseGameTemplates(CodeBase::Testing::FakeStaticDataService& staticData)
    {
        staticData.UI.CanvasRootPrefab = "UI/Notifications/CanvasRoot";
        staticData.UI.UINotificationPrefab = "UI/Notifications/Notification";
        staticData.UI.ScoresRecordPrefab = "UI/HUD/ScoresRecord";
        staticData.UI.LocationSwitchScreen = "UI/Screen/LocationSwitchScreen";
        staticData.UI.CameraSettingsScreen = "UI/Screen/CameraSettingsScreen";
        staticData.UI.NotificationDisplayDuration = 1.5f;
        staticData.Coin = "UI/Fx/Coin";
    }
    // Seconds of game time as whole frames at the fixed 1/60 s.
    void Seconds(float seconds) { screens.Frame(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The order of the members matters from here on: each initializer may only take members
    // declared above it, as assets and runner take screens, and sound takes preferences and
    // runner. Destruction goes the other way, so the users are gone before what they refer to.
    ScreenRig screens;
    CodeBase::Testing::FakeStaticDataService staticData;
    Infrastructure::AssetManagement::AssetProvider assets{screens.templates, screens.world};
    Logic::Track::Testing::WorldRoutines runner{screens.world};
    Engine::MemoryPreferenceStore preferences;
    FakeSettingsService settings;
    UIFactory factory{staticData, runner, settings, screens.localization, assets};
    Data::PlayerProgress progress;
    // Works on the progress above, so a test may unlock the port through either and both agree;
    // only the service raises its events.
    FakeLocationService location{progress};
    FakeSoundService sound{preferences, runner};
    FakePrivacy privacy;
    FakeSocial social;
};

} // namespace CodeBase::UI::Testing
