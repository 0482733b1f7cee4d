// The player's car's feedback (presenter hooks, the good-landing message),
// the name and place label, and the coin pick-up.
#include "cars/PlayerCarPresenter.h"

#include <gtest/gtest.h>

#include "cars/CarCoinCollector.h"
#include "cars/CarTesting.h"
#include "cars/ICarCameraDirector.h"
#include "cars/ICarMessages.h"
#include "cars/ICoinFx.h"
#include "cars/ICoinReward.h"
#include "cars/IRaceHud.h"
#include "cars/IRaceScore.h"
#include "cars/OwnerOnlyComponents.h"
#include "cars/PlayerLabelController.h"
#include "core/HapticWrapper.h"
#include "core/ILocalizationService.h"
#include "core/LocalizationSettings.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Text.h"
#include "track/ICoin.h"

namespace CodeBase::Cars::Core {
namespace {

using namespace Testing;
using Engine::HapticPulse;

// Plays six of the car's services at once, so one journal holds their calls in the order they were
// made and a single comparison checks content, order and extra calls. PickupCoin is the exception:
// it only raises coins, so a test can check payment apart from feedback.
struct Feedback final : IRaceScore, IRaceHud, ICarCameraDirector, ICarMessages, ICoinFx, ICoinReward {
    void OnDriftScore(float d, float f) override { journal.push_back("score.drift " + Num(d) + " " + Num(f)); }
    // The 2 comes back as the argument of StartFever, so "hud.fever 2" in the hook test shows that
    // the score's answer is passed on to the HUD.
    int OnSpeedBoostPerfect() override
    {
        journal.push_back("score.perfect");
        return 2;
    }
    void StartFever(int m) override { journal.push_back("hud.fever " + std::to_string(m)); }
    void StopFever() override { journal.push_back("hud.fever off"); }
    void ShowFeverProgress(float p) override { journal.push_back("hud.meter " + Num(p)); }
    void SetRaceProgress(float p) override { journal.push_back("hud.progress " + Num(p)); }
    void BlendToFallCamera(float s) override { journal.push_back("cam.fall " + Num(s)); }
    void BlendToFinishLandingCamera() override { journal.push_back("cam.finish"); }
    void ShowScreenMessage(const ScreenMessage& m) override
    {
        journal.push_back("msg.screen " + m.Text + " " + Num(m.Duration) + " " + Num(m.TargetScale));
    }
    void ShowWorldMessage(const std::string& text, const Engine::Vector3& p) override
    {
        journal.push_back("msg.world " + text);
        lastWorldMessage = p;
    }
    void CollectCoin(const Engine::Vector3&) override { journal.push_back("fx.coin"); }
    void PickupCoin() override { ++coins; }

    // With %g trailing zeros are dropped, so 0.5f gives "0.5" and 1.0f gives "1"; expected journal
    // lines must be written in that form.
    static std::string Num(float v)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return buffer;
    }
    Journal journal;
    Engine::Vector3 lastWorldMessage;
    int coins = 0;
};

// Builds translations from the key, so a test can read which key was asked for. Translate adds the
// prefix and a {0} slot, which the inherited overloads with arguments fill: race.place_n with 5
// reads "en:race.place_n(5)". Original returns the bare key, which is shorter, and that difference
// drives the font-shrinking test.
class FakeLocalization final : public Services::Localization::ILocalizationService {
public:
    void Initialize() override { }
    void ChangeLanguage(const Services::Localization::Language&) override { changed(); }
    const Services::Localization::LocalizationSettings& Settings() const override { return _settings; }
    const Services::Localization::Language* CurrentLanguage() const override { return nullptr; }
    Engine::Event<>& LanguageChanged() override { return changed; }
    bool Contains(std::string_view) const override { return true; }
    std::string Translate(std::string_view key) const override { return prefix + std::string(key) + "({0})"; }
    std::string Original(std::string_view key) const override { return std::string(key); }
    using ILocalizationService::Translate;
    std::string prefix = "en:";
    Engine::Event<> changed;

private:
    Services::Localization::LocalizationSettings _settings;
};

class PresenterTest : public CarWorldTest {
protected:
    // The haptic wrapper is the real one writing to a recording device, so the pulse checks cover
    // it too. The preferences and device members are already initialised when this body runs, so
    // Construct may take references to them.
    PresenterTest()
    {
        haptic = &world.CreateObject("Managers")->AddComponent<Services::Haptics::HapticWrapper>();
        haptic->Construct(preferences, device);
        haptic->Initialize();
    }

    PlayerCarServices Services()
    {
        PlayerCarServices s;
        s.Score = &feedback;
        s.Hud = &feedback;
        s.Haptic = haptic;
        s.Camera = &feedback;
        s.Messages = &feedback;
        s.Localization = &localization;
        return s;
    }

    // The factory is set before SetupPlayer, and the tests then reach the PlayerCarPresenter
    // through car.Presenter(). The lambda calls Services() whenever a presenter is made, which
    // hands it pointers to the fixture's own members.
    CarController& PlayerCar()
    {
        MakeRoad();
        CarController& car = MakeCar();
        car.SetPlayerPresenterFactory(
            [this](CarController& c) { return std::make_unique<PlayerCarPresenter>(c, Services()); });
        car.SetupPlayer(SetupAt({0, 0.05f, 0}));
        return car;
    }

    // Matches whole lines only, so a message's text, duration and scale must all agree to be
    // counted.
    int Count(const std::string& line) const
    {
        return static_cast<int>(std::count(feedback.journal.begin(), feedback.journal.end(), line));
    }

    Engine::MemoryPreferenceStore preferences;
    Engine::RecordingHaptics device;
    Services::Haptics::HapticWrapper* haptic = nullptr;
    Feedback feedback;
    FakeLocalization localization;
};

// Calls the hooks directly instead of driving the car into each situation. The twelve calls give
// eight journal lines and eight pulses, because not every hook reaches both kinds of feedback.
// Both lists are compared whole, so a missing, extra or reordered call fails.
TEST_F(PresenterTest, EveryHookReachesItsService)
{
    CarController& car = PlayerCar();
    ICarPresenter& p = car.Presenter();
    p.OnDriftScored(0.5f, 0.25f);
    p.OnFeverStarted();
    p.OnFeverProgress(0.4f);
    p.OnFeverStopped();
    p.OnTrackProgress(0.3f);
    p.OnFinishSuccess();
    p.OnFellInRace();
    p.OnPortObstacleHit();
    p.OnHardBlockHit();
    p.OnFinishPlatformLanded();
    p.OnImpact();
    p.OnEliminatedTarget();
    const Journal expected = {"score.drift 0.5 0.25", "score.perfect", "hud.fever 2", "hud.meter 0.4",
        "hud.fever off", "hud.progress 0.3", "cam.fall 1.5", "cam.finish"};
    EXPECT_EQ(feedback.journal, expected);
    std::vector<HapticPulse> pulses;
    for (const auto& pulse : device.Pulses())
        pulses.push_back(pulse.pulse);
    const std::vector<HapticPulse> expectedPulses = {HapticPulse::Success, HapticPulse::Success,
        HapticPulse::Failure, HapticPulse::MediumImpact, HapticPulse::HeavyImpact, HapticPulse::MediumImpact,
        HapticPulse::MediumImpact, HapticPulse::Success};
    EXPECT_EQ(pulses, expectedPulses);
}

TEST_F(PresenterTest, OnlyALongHighLandingThatStaysDownShowsGoodLanding)
{
    CarController& car = PlayerCar();
    // The message depends on the car staying down, so it must really be grounded before landings
    // are reported by hand.
    Steps(5); // on the road
    ASSERT_TRUE(car.IsGrounded());
    struct Case {
        float airTime, drop;
        bool pulse;
    };
    // Each rejected case fails on one value: a drop of 15 is too small even after 1.2 s in the
    // air, and 1.0 s is too short even with a drop of 30. The accepted case raises the first one's
    // drop to 16, which pins the limit between 15 and 16.
    const Case cases[] = {{1.2f, 15.0f, false}, {1.0f, 30.0f, false}, {1.2f, 16.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        device.Clear();
        feedback.journal.clear();
        car.Presenter().OnLanded(c.airTime, c.drop);
        // The pulse is due at once, inside OnLanded; only the message waits.
        EXPECT_EQ(device.Count(HapticPulse::MediumImpact), c.pulse ? 1 : 0);
        Steps(24); // 0.48 s: not yet
        EXPECT_TRUE(feedback.journal.empty());
        // Two more steps of 0.02 s make 0.52 s, so the message has to appear between 0.48 s and
        // 0.52 s after the landing.
        Steps(2);
        EXPECT_EQ(Count("msg.screen en:race.good_landing({0}) 0.65 0.73"), c.pulse ? 1 : 0);
    }
}

class LabelTest : public CarWorldTest {
protected:
    // The text sits on a child object, as PlaceLabel expects. No camera is set, so UpdateLabel
    // moves the label but leaves its rotation alone.
    PlayerLabelController& MakeLabel()
    {
        Engine::Object* object = world.CreateObject("Label");
        Engine::Object* textObject = world.CreateObject("Text", object);
        auto& label = object->AddComponent<PlayerLabelController>();
        label.PlaceLabel = Engine::MakeHandle(&textObject->AddComponent<Engine::Text>());
        label.Construct(localization);
        return label;
    }
    FakeLocalization localization;
};

TEST_F(LabelTest, APlaceShowsOnlyAfterHoldingForFourUpdates)
{
    struct Case {
        std::vector<int> standings;
        int shown;
    };
    // The counter counts updates that differ from the shown place, whatever their value. In the
    // second case 3, 1, 3, 4 are four such updates in a row, so the place of the fourth, 4, is
    // shown. In the third case the final 2 equals the shown place and clears the count after
    // three; the last case simply stops at three.
    const Case cases[] = {
        {{2, 3, 3, 3, 3}, 3},
        {{2, 3, 1, 3, 4}, 4},
        {{2, 3, 3, 3, 2}, 2},
        {{2, 5, 5, 5}, 2},
    };
    for (const Case& c : cases) {
        // Each case needs a new label, because Init keeps the last shown place and would carry one
        // result into the next case.
        PlayerLabelController& label = MakeLabel();
        label.Init({0, 0, 0}, true, "");
        for (int i = 0; i < 4; ++i)
            label.UpdateLabel({0, 0, 0}, 2); // shows 2 after four updates
        ASSERT_EQ(label.ShownPlace(), 2);
        for (int place : c.standings)
            label.UpdateLabel({0, 0, 0}, place);
        EXPECT_EQ(label.ShownPlace(), c.shown);
    }
}

TEST_F(LabelTest, PlaceTextUsesItsKeyAndFollowsTheLanguage)
{
    PlayerLabelController& label = MakeLabel();
    label.Init({0, 0, 0}, true, "");
    // A new label starts at NoPlace, so even its first place takes four updates to appear.
    for (int i = 0; i < 4; ++i)
        label.UpdateLabel({0, 0, 0}, 5);
    EXPECT_EQ(label.PlaceLabel->GetText(), "en:race.place_n(5)");
    // Wider than the English text ("race.place_n"): the font shrinks to fit.
    EXPECT_LT(label.PlaceLabel->FontSize(), PlayerLabelController::PlayerFontSize);
    EXPECT_GE(label.PlaceLabel->FontSize(), 10);
    // The prefix must change before the event fires, because the label's handler translates again
    // right away.
    localization.prefix = "de:";
    localization.changed();
    EXPECT_EQ(label.PlaceLabel->GetText(), "de:race.place_n(5)");
}

TEST_F(LabelTest, ARivalsNameShowsAsTypedAndInstantLabelsAreFullSizeAtOnce)
{
    PlayerLabelController& label = MakeLabel();
    label.Init({1, 2, 3}, false, "<color=red>Boss</color>");
    EXPECT_NE(label.PlaceLabel->GetText(), "<color=red>Boss</color>");
    EXPECT_NE(label.PlaceLabel->GetText().find("<noparse>"), std::string::npos);
    EXPECT_EQ(label.PlaceLabel->FontSize(), PlayerLabelController::OpponentFontSize);
    EXPECT_FLOAT_EQ(label.GetTransform().LocalScale().x, 0.5f);
    // Init left the label at half size. An instant Show without delay sets the full scale
    // directly, so it can be checked without a step.
    label.Show(false, 0.0f, true);
    EXPECT_FLOAT_EQ(label.GetTransform().LocalScale().x, 1.0f);

    PlayerLabelController& player = MakeLabel();
    player.Init({0, 0, 0}, true, "");
    EXPECT_FALSE(player.GetObject()->ActiveSelf());
    player.Show(true, 1.0f, false); // grows over 2 s, text after 1 s
    EXPECT_FALSE(player.PlaceLabel->GetObject()->ActiveSelf());
    // At 0.02 s a step this is 1.02 s, just past the text's 1 s delay and only about halfway
    // through the 2 s growth.
    Steps(51);
    EXPECT_TRUE(player.PlaceLabel->GetObject()->ActiveSelf());
}

class CoinTest : public PresenterTest {
protected:
    // Remembers that it was picked up, so a second contact finds IsCollected true.
    class FakeCoin final : public Engine::Component, public Logic::Track::ICoin {
    public:
        int Value() const override { return 1; }
        bool IsCollected() const override { return collected; }
        void PickUp() override { collected = true; }
        bool collected = false;
    };

    Engine::Collider& Coin(const Engine::Vector3& at)
    {
        Engine::Object* coin = MakeBox("Coin", "coin", at, {1, 1, 1}, true);
        coin->AddComponent<FakeCoin>();
        return *coin->GetComponent<Engine::Collider>();
    }
};

TEST_F(CoinTest, ACoinPaysOnlyARacingCarButAlwaysGivesItsFeedback)
{
    MakeRoad();
    CarObjectOptions options;
    options.PlaceholderWheels = true;
    options.Companions = [](Engine::Object& o) {
        o.AddComponent<FakeDriverProgress>();
        o.AddComponent<CarCoinCollector>();
    };
    CarController& car = CarObjectBuilder::Build(world, nullptr, options);
    car.SetModelFactory(nullptr);
    auto& collector = *car.GetComponent<CarCoinCollector>();
    collector.Construct(&feedback, &feedback, &feedback, haptic);
    int chimes = 0;
    auto heard = collector.Collected.Subscribe([&] { ++chimes; });

    struct Case {
        bool racing;
        bool bonus;
        float up;
        int coins;
    };
    // The last case is the unpaid one: the car is not racing, so no coin is added, yet message,
    // effect, pulse and chime are expected as before. The height of the message above the coin is
    // 1 normally and 3 on a bonus track.
    const Case cases[] = {{true, false, 1.0f, 1}, {true, true, 3.0f, 1}, {false, false, 1.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        CarSetup setup = SetupAt({0, 0.05f, 0});
        setup.IsBonusTrack = c.bonus;
        // The car is set up again for each case, and the last case relies on this to end the
        // racing state that StartRace gave it in the case before.
        car.SetupPlayer(setup);
        if (c.racing)
            car.StartRace();
        feedback.coins = 0;
        feedback.journal.clear();
        device.Clear();
        Engine::Collider& coin = Coin({5, 1, 20});
        collector.OnTriggerEnter(coin);
        collector.OnTriggerEnter(coin); // a second collider of the car: counted once
        EXPECT_FALSE(coin.GetObject()->ActiveSelf());
        EXPECT_EQ(feedback.coins, c.coins);
        EXPECT_EQ(feedback.journal, (Journal{"msg.world +1", "fx.coin"}));
        // With the coin at (5, 1, 20), the bonus case expects the message at (5, 4, 26): 3 up and
        // 6 further along z.
        EXPECT_NEAR((feedback.lastWorldMessage - Engine::Vector3{5, 1 + c.up, 26}).Magnitude(), 0.0f, 1e-4f);
        EXPECT_EQ(device.Count(HapticPulse::LightImpact), 1);
    }
    // One chime for each of the three coins: the repeated contact adds none, and the unpaid coin
    // still counts.
    EXPECT_EQ(chimes, 3);
}

TEST_F(CoinTest, OwnerOnlyPartsSwitchTogetherAndSkipWhatIsGone)
{
    Engine::Object* car = world.CreateObject("Car");
    auto& parts = car->AddComponent<OwnerOnlyComponents>();
    Engine::Object* child = world.CreateObject("Smoke", car);
    Engine::Object* gone = world.CreateObject("Gone", car);
    auto& collector = car->AddComponent<CarCoinCollector>();
    // An empty component handle and, after the Destroy below, a dead object handle sit beside live
    // entries, so both switches have to pass over them.
    parts._components = {Engine::MakeHandle<Engine::Component>(&collector), {}};
    parts._objects = {Engine::MakeHandle(child), Engine::MakeHandle(gone)};
    world.Destroy(gone);
    Steps(1);
    parts.DisableForRemote();
    // Disabling twice must not need enabling twice: the single EnableForOwner below brings both
    // parts back.
    parts.DisableForRemote();
    EXPECT_FALSE(collector.Enabled());
    EXPECT_FALSE(child->ActiveSelf());
    parts.EnableForOwner();
    EXPECT_TRUE(collector.Enabled());
    EXPECT_TRUE(child->ActiveSelf());
}

} // namespace
} // namespace CodeBase::Cars::Core
