#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetsFwd.h"
#include "engine/audio/AudioMixer.h"
#include "engine/device/DeviceFwd.h"
#include "engine/prefs/PrefsFwd.h"
#include "engine/random/RandomFwd.h"
#include "engine/scene/IWorldSubsystem.h"
#include "engine/scene/SceneFwd.h"
#include "platform/ScriptedConsentDialogs.h"
#include "sdk/account/CloudServices.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/AnalyticsPlatform.h"
#include "sdk/analytics/EngineAnalytics.h"
#include "sdk/consent/ConsentPlatform.h"
#include "sdk/gameservices/GameServicesPlatform.h"
#include "sdk/review/ReviewManager.h"

namespace CodeBase::Infrastructure {

// How the vendor services' stand-ins behave in this run (tests script them).
struct PlatformSdkSettings {
    Sdk::Consent::ConsentSettings consent;
    Sdk::Ads::AdSettings ads;
    Sdk::Analytics::AnalyticsSettings analytics;
    Sdk::Account::CloudServicesSettings account;
    Sdk::GameServices::GameServicesSettings gameServices;
    Sdk::Review::ReviewSettings review;
    // --rooms HOST:PORT: the room server of online races (empty: the online config's).
    std::string roomsServer;
    // How the game's own consent dialogs are answered. Set (headless runs,
    // tests, driven runs): by script, at once, with that personalised-ads
    // answer (No unless a run says otherwise), so start-up needs no player.
    // Empty (the played windowed game): the dialogs appear on screen and wait
    // for the player.
    std::optional<Platform::ConsentState> consentDialogAnswer = Platform::ConsentState::No;
};

// What the game runs on, for one world: the facilities the run chose
// (preference store, generator, content, device, haptics, sound mix) and the
// vendor services' stand-ins, which it owns and pumps once per frame.
// GameComposition installs it before loading scene "Initial"; the start-up
// object and the gameplay scene root find it through their world (the
// game's service container is the world's too: WorldServices). Everything
// given outlives the world.
class GamePlatform final : public Engine::IWorldSubsystem {
public:
    struct Facilities {
        Engine::IPreferenceStore& preferences;
        Engine::Random& random;
        Engine::AssetDatabase& assets;
        Engine::TemplateLibrary& templates;
        Engine::IDevice& device;
        Engine::IHaptics& haptics;
        // The sound output's mixer; null: a mixer of the platform's own that
        // nothing hears.
        Engine::AudioMixer* mixer = nullptr;
    };

    static GamePlatform& Install(Engine::World& world, Facilities facilities, PlatformSdkSettings sdk = {});
    // The world's platform, or null.
    static GamePlatform* Find(const Engine::World& world);

    GamePlatform(Engine::World& world, Facilities facilities, PlatformSdkSettings sdk);

    Engine::World& World() const { return _world; }
    Engine::IPreferenceStore& Preferences() const { return _facilities.preferences; }
    Engine::Random& Random() const { return _facilities.random; }
    Engine::AssetDatabase& Assets() const { return _facilities.assets; }
    Engine::TemplateLibrary& Templates() const { return _facilities.templates; }
    Engine::IDevice& Device() const { return _facilities.device; }
    Engine::IHaptics& Haptics() const { return _facilities.haptics; }
    Engine::AudioMixer& Mixer() { return _facilities.mixer ? *_facilities.mixer : _ownMixer; }

    Sdk::Consent::ConsentPlatform& Consent() { return _consent; }
    Sdk::Ads::AdMediation& Ads() { return _ads; }
    Sdk::Analytics::AnalyticsPlatform& Analytics() { return _analytics; }
    Sdk::Analytics::EngineAnalytics& EngineAnalytics() { return _engineAnalytics; }
    Sdk::Account::CloudServices& Cloud() { return _cloud; }
    Sdk::GameServices::GameServicesPlatform& GameServices() { return _gameServices; }
    Sdk::Review::ReviewManager& Review() { return _review; }
    // The scripted dialogs (recording what was shown); the ones in use only
    // when ScriptsConsent.
    Platform::ScriptedConsentDialogs& ConsentDialogs() { return _consentDialogs; }
    bool ScriptsConsent() const { return _scriptsConsent; }
    const std::string& RoomsServer() const { return _roomsServer; }

    // Delivers the vendor services' answers that are due (unscaled time).
    void OnUpdate() override;

private:
    Engine::World& _world;
    Facilities _facilities;
    Engine::AudioMixer _ownMixer;
    Sdk::Consent::ConsentPlatform _consent;
    Sdk::Ads::AdMediation _ads;
    Sdk::Analytics::AnalyticsPlatform _analytics;
    Sdk::Analytics::EngineAnalytics _engineAnalytics;
    Sdk::Account::CloudServices _cloud;
    Sdk::GameServices::GameServicesPlatform _gameServices;
    Sdk::Review::ReviewManager _review;
    Platform::ScriptedConsentDialogs _consentDialogs;
    bool _scriptsConsent;
    std::string _roomsServer;
};

} // namespace CodeBase::Infrastructure
