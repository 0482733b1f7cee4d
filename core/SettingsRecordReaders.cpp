// The single settings and content records, and the records other subsystems
// own but the static data service loads (track data, trials, ad strategies).

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <set>

#include "core/AdStrategyCatalog.h"
#include "core/CloudServicesConfig.h"
#include "core/CurrencyFxStaticData.h"
#include "core/LevelLightingData.h"
#include "core/LocalizationSettings.h"
#include "core/MonetizationSettings.h"
#include "core/OnlineConfig.h"
#include "core/PrivacyStaticData.h"
#include "core/RacerNamesData.h"
#include "core/SocialSettings.h"
#include "core/SoundStaticData.h"
#include "core/StaticDataReaders.h"
#include "core/TrackStaticData.h"
#include "core/TrialsCatalog.h"
#include "core/UIStaticData.h"
#include "engine/assets/detail/JsonRecordReader.h"

namespace CodeBase::StaticData {

using Engine::detail::Json;
using Engine::detail::JsonRecordReader;
using namespace CodeBase::Data;
using Services::Localization::Language;
using Services::Localization::LocalizationSettings;

namespace {

// Fills one set of leaderboard keys. The SocialSettings reader uses it for both
// SecondaryLeaderboards and PrimaryLeaderboards, so a board added here is accepted in either
// object.
void ReadLeaderboards(JsonRecordReader& reader, LeaderboardKeys& keys)
{
    reader.String("Scores", keys.Scores);
    reader.String("Victories", keys.Victories);
    reader.String("Tricks", keys.Tricks);
    reader.String("Eliminations", keys.Eliminations);
    reader.String("Waterfalls", keys.Waterfalls);
    reader.String("RichList", keys.RichList);
}

// Shared by the PrimaryPlatform, SecondaryPlatform and Test objects of the mediation settings,
// which therefore take the same fields.
void ReadAdUnits(JsonRecordReader& reader, AdUnits& units)
{
    reader.String("BannerId", units.BannerId);
    reader.String("InterstitialId", units.InterstitialId);
    reader.String("RewardedVideoId", units.RewardedVideoId);
}

// Reads over whatever the given strategy already holds. The catalogue's Default comes here
// directly, while the entries of Strategies and the EditorOverride come through
// ReadOptionalStrategy, which hands in a newly made strategy.
void ReadStrategy(JsonRecordReader& reader, AdStrategy& strategy)
{
    reader.String("Id", strategy.Id);
    // Clears only when the file really gives a list, so a missing field or one of another kind
    // keeps the steps already there. Without the clear the file's steps would be added to the old
    // ones: two steps present and three in the file would make five. The other lists in these
    // readers follow the same rule.
    if (reader.IsList("InterstitialSteps"))
        strategy.InterstitialSteps.clear();
    reader.Records("InterstitialSteps", [&strategy](JsonRecordReader& step) {
        // The step joins the list before its fields are read, so it stays there even when a field
        // is unusable. The reference is good only until the next emplace_back, which may move the
        // storage, so it is taken anew for each step.
        InterstitialStep& entry = strategy.InterstitialSteps.emplace_back();
        step.Int("FromLevel", entry.FromLevel);
        step.Int("RacesPerAd", entry.RacesPerAd);
    });
    reader.Int("InterstitialCooldown", strategy.InterstitialCooldown);
    reader.Int("MultiplierFromLevel", strategy.MultiplierFromLevel);
    reader.Int("GiftProgressFromLevel", strategy.GiftProgressFromLevel);
    reader.Int("NoThanksRewardDelay", strategy.NoThanksRewardDelay);
    reader.Int("NoThanksProgressionDelay", strategy.NoThanksProgressionDelay);
    reader.Float("NoRewardProgressionDelay", strategy.NoRewardProgressionDelay);
}

// An optional strategy: an object, or null (or absent) for none.
void ReadOptionalStrategy(
    const Json& value, const std::string& where, std::optional<AdStrategy>& target, std::vector<std::string>& problems)
{
    // Null is a valid answer and not a problem: it empties the target, which lets a file switch
    // off a strategy that was set before.
    if (value.is_null()) {
        target.reset();
        return;
    }
    // Any other kind is reported and the target is left as it was. For an entry of Strategies that
    // is the empty slot just added, so the entries after it keep their positions.
    if (!value.is_object()) {
        problems.push_back(where + ": expected an object or null, found " + value.type_name());
        return;
    }
    // The value arrives as bare JSON and not as a field of a reader, so it gets a reader of its
    // own, with `where` as the place named in its problems. Done is called here for the same
    // reason.
    JsonRecordReader nested(value, where, problems);
    // The emplace drops any earlier strategy and starts from the defaults of AdStrategy, so fields
    // left out of the object never come from the strategy that was there before.
    ReadStrategy(nested, target.emplace());
    nested.Done();
}

// The device language by its English name ("Chinese (Traditional)") or its
// code ("zh-Hant").
std::optional<Engine::SystemLanguage> SystemLanguageNamed(std::string_view name)
{
    // The search tries every number from 0 up to Vietnamese, so a language numbered above it would
    // not be found until this bound is moved. Names and codes must match exactly, including case.
    const int last = static_cast<int>(Engine::SystemLanguage::Vietnamese);
    for (int i = 0; i <= last; ++i) {
        const auto language = static_cast<Engine::SystemLanguage>(i);
        if (Engine::LanguageName(language) == name || Engine::LanguageCode(language) == name)
            return language;
    }
    return std::nullopt;
}

// Fills a language from an object, both for the entries of Languages and for a choice written out
// in place. It reports what is wrong but rejects nothing: the Languages reader drops an entry
// without a code itself.
void ReadLanguage(JsonRecordReader& reader, Language& language)
{
    reader.Bool("Selected", language.Selected);
    reader.String("Name", language.Name);
    reader.String("Code", language.Code);
    std::string device;
    reader.String("SystemLanguage", device);
    // An empty text means the file named no device language, which is allowed. An unknown name is
    // reported, and in both cases SystemLanguage keeps its value.
    if (!device.empty()) {
        if (const auto found = SystemLanguageNamed(device))
            language.SystemLanguage = *found;
        else
            reader.Problem("SystemLanguage", "'" + device + "' is not a device language");
    }
    // Looks at the resulting code and not at the field, so a written-out choice that leaves Code
    // out passes when its target already had one.
    if (language.Code.empty())
        reader.Problem("Code", "a language needs its table column code");
}

// A language named by its code among the settings' languages, or written out.
void ReadLanguageChoice(
    JsonRecordReader& reader, std::string_view field, const LocalizationSettings& settings, Language& target)
{
    // An absent field keeps the choice the settings already hold. The check also guards the
    // dereference of Raw just below.
    if (!reader.Has(field))
        return;
    const Json& value = *reader.Raw(field);
    if (value.is_string()) {
        // The code is looked up in the languages held by the settings at this moment, so the
        // Languages list has to be in place before a choice is read. The entry found is copied
        // into the target; an unknown code is reported and leaves the target alone.
        if (const Language* found = settings.Languages.ForCode(value.get<std::string>()))
            target = *found;
        else
            reader.Problem(field, "'" + value.get<std::string>() + "' is not the code of one of the Languages");
        return;
    }
    if (value.is_object()) {
        reader.Record(field, [&target](JsonRecordReader& language) { ReadLanguage(language, target); });
        return;
    }
    reader.Problem(field, std::string("expected a language code or a language, found ") + value.type_name());
}

} // namespace

// Parses the text, wraps it in a reader that names its problems after `path`, and reads each field
// over the value the record already has, so the record passed in supplies the defaults. The parsed
// JSON stays in a local while the reader and the pointers from Raw are in use. The other Read
// overloads start in the same way.
void StaticDataReaders::Read(std::string_view path, std::string_view text, OnlineConfig& config, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.Bool("Enabled", config.Enabled);
    reader.Int("UnlockAfterRaces", config.UnlockAfterRaces);
    reader.Bool("RandomQuickMatchLocation", config.RandomQuickMatchLocation);
    reader.Enum("QuickMatchLocation", config.QuickMatchLocation, AllLocationTypes);
    if (reader.IsList("QuickMatchPools"))
        config.QuickMatchPools.clear();
    reader.Records("QuickMatchPools", [&config](JsonRecordReader& entry) {
        QuickMatchPool& pool = config.QuickMatchPools.emplace_back();
        entry.Enum("Location", pool.Location, AllLocationTypes);
        entry.Int("Weight", pool.Weight);
        entry.Int("FirstTrack", pool.FirstTrack);
        entry.Int("LastTrack", pool.LastTrack);
        entry.Bool("SkipBonusTracks", pool.SkipBonusTracks);
        // The ends are inclusive, so a range of 5 to 5 is one track and passes, while 5 to 4 is
        // reported. The check uses the values after reading: a pool that gives only FirstTrack is
        // compared with the default LastTrack. A reported pool stays in the list with its values
        // unchanged.
        if (pool.FirstTrack > pool.LastTrack)
            entry.Problem("LastTrack", "the range ends before it starts");
        // A weight of 0 is accepted; only values below it are reported.
        if (pool.Weight < 0)
            entry.Problem("Weight", "a weight cannot be negative");
    });
    reader.Int("PlayersPerRace", config.PlayersPerRace);
    reader.Int("MinPlayers", config.MinPlayers);
    reader.Int("StartCountdownSeconds", config.StartCountdownSeconds);
    reader.Int("RaceTimeLimitSeconds", config.RaceTimeLimitSeconds);
    reader.Int("RaceEndAfterFirstFinishSeconds", config.RaceEndAfterFirstFinishSeconds);
    reader.Int("RaceEndWarningSeconds", config.RaceEndWarningSeconds);
    reader.Float("FillWaitSeconds", config.FillWaitSeconds);
    reader.Bool("FillWithBots", config.FillWithBots);
    reader.Int("SessionMaxPlayers", config.SessionMaxPlayers);
    reader.String("Region", config.Region);
    reader.String("RoomsServer", config.RoomsServer);
    reader.String("ProtocolVersion", config.ProtocolVersion);
    reader.String("SecondaryStoreUrl", config.SecondaryStoreUrl);
    reader.String("PrimaryStoreUrl", config.PrimaryStoreUrl);
    reader.Float("RemoteImpactDamping", config.RemoteImpactDamping);
    reader.String("NetworkedPlayerCar", config.NetworkedPlayerCar);
    reader.String("NetworkedOpponentCar", config.NetworkedOpponentCar);
    reader.String("RaceState", config.RaceState);
    reader.Done();
}

void StaticDataReaders::Read(
    std::string_view path, std::string_view text, CloudServicesConfig& config, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.Bool("ServicesEnabled", config.ServicesEnabled);
    reader.Bool("AuthEnabled", config.AuthEnabled);
    reader.Bool("CloudSaveEnabled", config.CloudSaveEnabled);
    reader.String("EnvironmentName", config.EnvironmentName);
    reader.Done();
}

void StaticDataReaders::Read(std::string_view path, std::string_view text, SocialSettings& social, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.Record("SecondaryLeaderboards",
        [&social](JsonRecordReader& keys) { ReadLeaderboards(keys, social.SecondaryLeaderboards); });
    reader.Record("PrimaryLeaderboards",
        [&social](JsonRecordReader& keys) { ReadLeaderboards(keys, social.PrimaryLeaderboards); });
    reader.Done();
}

void StaticDataReaders::Read(std::string_view path, std::string_view text, RacerNamesData& names, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    if (reader.IsList("Names"))
        names.Names.clear();
    reader.Records("Names", [&names](JsonRecordReader& entry) {
        // Stands when the entry gives no region, so an entry with only the name "Rocket" is stored
        // as "all|Rocket".
        std::string region = "all";
        std::string name;
        entry.String("Region", region);
        entry.String("Name", name);
        // The region and the name are split at the first "|" when handed out.
        if (name.empty() || region.find('|') != std::string::npos) {
            // Only the region is barred from holding the separator. Region "us" with name "A|B"
            // gives "us|A|B", which still splits into "us" and "A|B", but region "a|b" with name
            // "X" would come back as region "a" and name "b|X".
            entry.Problem("Name", "a racer needs a name and a region without '|'; left out");
            return;
        }
        names.Names.push_back(region + "|" + name);
    });
    // Nothing above reads "_about", so it is named to Done as a field the file may carry.
    reader.Done({"_about"});
}

// Prefab names and descriptions are taken as plain text. Whether a prefab of that name exists is
// not checked at this point, so a mistyped name passes through unreported.
void StaticDataReaders::Read(
    std::string_view path, std::string_view text, PrivacyStaticData& privacy, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.String("GdprConsentDialogPrefab", privacy.GdprConsentDialogPrefab);
    reader.String("GeneralConsentDialogPrefab", privacy.GeneralConsentDialogPrefab);
    reader.String("PrivacySettingsDialogPrefab", privacy.PrivacySettingsDialogPrefab);
    reader.String("GeneralDescription", privacy.GeneralDescription);
    reader.String("GdprDescription", privacy.GdprDescription);
    reader.Done();
}

// Mediation is read in place, level by level, over the existing settings. Analytics is an optional
// block and is handled apart, because null and a missing field mean different things for it.
void StaticDataReaders::Read(
    std::string_view path, std::string_view text, MonetizationSettings& settings, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.Record("MediationSettings", [&settings](JsonRecordReader& mediation) {
        MediationSettings& target = settings.MediationSettings;
        mediation.String("AppKey", target.AppKey);
        mediation.Record(
            "PrimaryPlatform", [&target](JsonRecordReader& units) { ReadAdUnits(units, target.PrimaryPlatform); });
        mediation.Record(
            "SecondaryPlatform", [&target](JsonRecordReader& units) { ReadAdUnits(units, target.SecondaryPlatform); });
        mediation.Record("Test", [&target](JsonRecordReader& units) { ReadAdUnits(units, target.Test); });
        if (mediation.IsList("Networks"))
            target.Networks.clear();
        mediation.Records("Networks", [&target](JsonRecordReader& network) {
            // Entries are kept in file order, and a network listed twice gives two entries, as
            // nothing here compares them.
            AdNetworkKey& key = target.Networks.emplace_back();
            network.String("Network", key.Network);
            network.String("AppId", key.AppId);
        });
    });
    // Null removes the analytics block, while a missing field leaves the block as it was. Has is
    // tested first so that Raw is dereferenced only when the field is there.
    if (reader.Has("Analytics") && reader.Raw("Analytics")->is_null())
        settings.Analytics.reset();
    else
        reader.Record("Analytics", [&settings](JsonRecordReader& analytics) {
            // The emplace makes a new block before its field is read, so an empty object turns
            // analytics on with the default flag instead of keeping the flag of an earlier block.
            analytics.Bool("DisableEventSubmission", settings.Analytics.emplace().DisableEventSubmission);
        });
    reader.Done();
}

void StaticDataReaders::Read(std::string_view path, std::string_view text, UIStaticData& ui, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.Float("NotificationDisplayDuration", ui.NotificationDisplayDuration);
    reader.String("CanvasRootPrefab", ui.CanvasRootPrefab);
    reader.String("UINotificationPrefab", ui.UINotificationPrefab);
    reader.String("ScoresRecordPrefab", ui.ScoresRecordPrefab);
    // The leading underscore is part of the field's name in the file as well as of the member's.
    reader.String("_replayControlPrefab", ui._replayControlPrefab);
    reader.String("LocationSwitchScreen", ui.LocationSwitchScreen);
    reader.String("CameraSettingsScreen", ui.CameraSettingsScreen);
    reader.String("OnlineLobbyScreen", ui.OnlineLobbyScreen);
    reader.Done();
}

void StaticDataReaders::Read(std::string_view path, std::string_view text, CurrencyFxStaticData& fx, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.String("CoinPrefab", fx.CoinPrefab);
    reader.Done();
}

void StaticDataReaders::Read(std::string_view path, std::string_view text, SoundStaticData& sound, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.String("MasterMixer", sound.MasterMixer);
    if (reader.IsList("EngineSoundConfigs"))
        sound.EngineSoundConfigs.clear();
    reader.Records("EngineSoundConfigs", [&sound](JsonRecordReader& entry) {
        // Two entries with the same Type are both kept, in file order; duplicates are not reported
        // here.
        EngineSoundConfiguration& config = sound.EngineSoundConfigs.emplace_back();
        entry.Enum("Type", config.Type, AllEngineSoundTypes);
        entry.String("EngineSound", config.EngineSound);
    });
    reader.String("BackgroundMusicClip", sound.BackgroundMusicClip);
    reader.String("RaceWonClip", sound.RaceWonClip);
    reader.String("RaceMusicClip", sound.RaceMusicClip);
    reader.String("MenuMusicMixerGroup", sound.MenuMusicMixerGroup);
    reader.String("RaceMusicMixerGroup", sound.RaceMusicMixerGroup);
    reader.String("RaceFailedClip", sound.RaceFailedClip);
    reader.String("MusicMixerGroup", sound.MusicMixerGroup);
    reader.String("MenuSnapshot", sound.MenuSnapshot);
    reader.String("RaceSnapshot", sound.RaceSnapshot);
    reader.Done();
}

void StaticDataReaders::Read(
    std::string_view path, std::string_view text, LevelLightingData& lighting, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.String("ShopCarMaterial", lighting.ShopCarMaterial);
    reader.String("ShopGiftMaterial", lighting.ShopGiftMaterial);
    reader.Done();
}

// Reads the three parts of the catalogue: Default, which must be there, the list of Strategies,
// whose entries may be null, and EditorOverride, which may be null or left out. A problem in one
// part does not stop the others from being read.
void StaticDataReaders::Read(
    std::string_view path, std::string_view text, AdStrategyCatalog& catalog, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.Record("Default", [&catalog](JsonRecordReader& strategy) { ReadStrategy(strategy, catalog.Default); });
    // A missing default is only reported; catalog.Default then keeps the values it came with and
    // reading goes on.
    if (!reader.Has("Default"))
        reader.Problem("Default", "missing; the catalogue needs its default strategy");
    // The array is walked by hand because an entry may be null, and a null has to keep its place
    // in the list.
    if (const Json* strategies = reader.Raw("Strategies")) {
        if (strategies->is_array()) {
            // Each element gets one slot, filled or empty: an object, a null and another object
            // give three slots with the middle one empty. A problem in the last of them is
            // reported under ".Strategies[2]", counting from 0.
            catalog.Strategies.clear();
            for (std::size_t i = 0; i < strategies->size(); ++i)
                ReadOptionalStrategy((*strategies)[i], reader.Where() + ".Strategies[" + std::to_string(i) + "]",
                    catalog.Strategies.emplace_back(), problems);
        } else {
            reader.Problem("Strategies", std::string("expected a list, found ") + strategies->type_name());
        }
    }
    // A null is passed on too and clears an override set before; only a missing field leaves the
    // override untouched.
    if (const Json* editorOverride = reader.Raw("EditorOverride"))
        ReadOptionalStrategy(*editorOverride, reader.Where() + ".EditorOverride", catalog.EditorOverride, problems);
    reader.Done();
}

namespace {

// The values a goal's "kind" may take when read through Enum. A new kind has to be added to this
// table as well as to its type, with the count raised. A count larger than the list would still
// compile and fill the rest with the zero value.
constexpr std::array<Trials::TrialGoalKind, 5> AllTrialGoalKinds = {Trials::TrialGoalKind::EliminateRivals,
    Trials::TrialGoalKind::Trick, Trials::TrialGoalKind::ReverseZones, Trials::TrialGoalKind::SpinZones,
    Trials::TrialGoalKind::TrickGates};
// None is listed so that a file can state it outright for "_trick" or "_finishTrick".
constexpr std::array<Trials::TrialTrick, 3> AllTrialTricks
    = {Trials::TrialTrick::None, Trials::TrialTrick::Reverse, Trials::TrialTrick::Turn360};

constexpr std::array<Trials::TrialTaskHudStyle, 4> AllTrialTaskHudStyles = {Trials::TrialTaskHudStyle::None,
    Trials::TrialTaskHudStyle::Cards, Trials::TrialTaskHudStyle::Panel, Trials::TrialTaskHudStyle::PanelOnComplete};

constexpr std::array<Trials::TrialStartStyle, 2> AllTrialStartStyles
    = {Trials::TrialStartStyle::Together, Trials::TrialStartStyle::Staggered};

// A car reference: a model by name or number; absent or null means none.
void ReadCarReference(JsonRecordReader& reader, std::string_view field, std::optional<CarModelId>& target)
{
    // Leaves the target alone for a missing field and for null. That amounts to "none" because the
    // callers pass members of a Trial or TrialStage created just before, so no earlier car can
    // linger.
    const Json* value = reader.Raw(field);
    if (!value || value->is_null())
        return;
    // A marker outside the listed models shows whether Enum found a match: if the marker is still
    // there afterwards, the target is not set. This holds only while no entry of AllCarModelIds
    // has the value -1.
    constexpr auto Unread = static_cast<CarModelId>(-1);
    CarModelId model = Unread;
    reader.Enum(field, model, AllCarModelIds);
    if (model != Unread)
        target = model;
}

// A goal: its "kind" first (the kind's default texts), then that kind's fields.
void ReadGoal(JsonRecordReader& reader, std::string_view field, std::optional<Trials::TrialGoalSettings>& target)
{
    reader.Record(field, [&target](JsonRecordReader& entry) {
        Trials::TrialGoalKind kind = Trials::TrialGoalKind::Trick;
        if (!entry.Has("kind")) {
            entry.Problem("kind", "a goal needs its kind; the goal is left out");
            // The goal is dropped before its other fields are read, so their names are handed to
            // Done here. A field added to the goal below belongs in this list too.
            entry.Done({"_required", "_trick", "_times", "_task", "_shortTask", "_throughFinish", "_finishTrick",
                "_finishText", "_shortFinishText"});
            return;
        }
        entry.Enum("kind", kind, AllTrialGoalKinds);
        // The defaults replace the whole goal, so they must come before the other fields are read,
        // or those would be lost. A goal that gives only its kind and a "_times" of 3 keeps the
        // kind's texts and changes just the count.
        Trials::TrialGoalSettings goal = Trials::TrialGoalSettings::DefaultsFor(kind);
        // The lower bounds differ: "_required" may be 0, while "_times" starts at 1.
        entry.Int("_required", goal._required, 0, std::numeric_limits<int>::max());
        entry.Enum("_trick", goal._trick, AllTrialTricks);
        entry.Int("_times", goal._times, 1, std::numeric_limits<int>::max());
        entry.String("_task", goal._task);
        entry.String("_shortTask", goal._shortTask);
        entry.Bool("_throughFinish", goal._throughFinish);
        entry.Enum("_finishTrick", goal._finishTrick, AllTrialTricks);
        entry.String("_finishText", goal._finishText);
        entry.String("_shortFinishText", goal._shortFinishText);
        // The target is set only once the goal is complete, so the early return above leaves the
        // stage without that goal.
        target = std::move(goal);
    });
}

} // namespace

// Reads the trials in file order and, inside each, its stages. A trial is added to the catalogue
// first and filled in place, while a stage is built apart and added only when its id has been
// accepted.
void StaticDataReaders::Read(
    std::string_view path, std::string_view text, Trials::TrialsCatalog& catalog, Problems& problems)
{
    using Trials::Trial;
    using Trials::TrialStage;
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    // Both names write the same member, and the newer one is read second so that it wins. A file
    // with 5 under the legacy name and 8 under "_unlockLevel" ends with 8; a file with only the
    // legacy name keeps its 5.
    reader.Int(Trials::TrialsCatalog::LegacyUnlockField, catalog._unlockLevel);
    reader.Int("_unlockLevel", catalog._unlockLevel);
    if (reader.IsList("_trials"))
        catalog._trials.clear();
    // Stage ids key the saved record on their own, so a second stage with an
    // id already used anywhere in the catalogue would share its progress:
    // it is refused here, with a line naming it.
    std::set<std::string> stageIds;
    reader.Records("_trials", [&catalog, &stageIds](JsonRecordReader& entry) {
        // The reference serves the whole callback, including the nested stage callbacks, which run
        // before the next trial is added and can move the storage.
        Trial& trial = catalog._trials.emplace_back();
        entry.String("_id", trial._id);
        entry.String("_title", trial._title);
        entry.String("_icon", trial._icon);
        entry.Color("_cardColor", trial._cardColor);
        entry.String("_environment", trial._environment);
        ReadCarReference(entry, "_raceCar", trial._raceCar);
        entry.Record("_raceCarSetup", [&trial](JsonRecordReader& setup) {
            setup.Int("_bodyId", trial._raceCarSetup._bodyId);
            setup.Enum("_spoiler", trial._raceCarSetup._spoiler, AllSpoilerIds);
        });
        ReadCarReference(entry, "_rewardCar", trial._rewardCar);
        entry.String("_rewardIcon", trial._rewardIcon);
        entry.Records("_stages", [&trial, &stageIds](JsonRecordReader& stageEntry) {
            TrialStage stage;
            stageEntry.String("_id", stage._id);
            stageEntry.String("_title", stage._title);
            stageEntry.Strings("_parts", stage._parts);
            if (stageEntry.Has("_roadWidth")) {
                stageEntry.Record("_roadWidth", [&stage](JsonRecordReader& width) {
                    // An object, even an empty one, sets an override that starts from the defaults
                    // of RoadWidthOverride. A stage without the field never gets here and keeps
                    // the "_roadWidth" a new stage has.
                    Trials::RoadWidthOverride value;
                    width.Bool("_enabled", value._enabled);
                    width.Float("_width", value._width, 1.0f, 200.0f);
                    stage._roadWidth = value;
                });
            }
            stageEntry.Int("_driversNumber", stage._driversNumber);
            // Reported before clamping so that the message shows the file's own number: with
            // limits of 1 and 10, a 14 is reported as 14 and stored as 10, and a 0 becomes 1. The
            // limits in the message are written out, so they have to change along with MinDrivers
            // and MaxDrivers.
            if (stage._driversNumber < TrialStage::MinDrivers || stage._driversNumber > TrialStage::MaxDrivers) {
                stageEntry.Problem("_driversNumber", std::to_string(stage._driversNumber) + " is outside 1 to 10");
                stage._driversNumber = std::clamp(stage._driversNumber, TrialStage::MinDrivers, TrialStage::MaxDrivers);
            }
            ReadGoal(stageEntry, "_goal", stage._goal);
            ReadGoal(stageEntry, "_bonusGoal", stage._bonusGoal);
            ReadCarReference(stageEntry, "_bonusCar", stage._bonusCar);
            stageEntry.Enum("_taskHud", stage._taskHud, AllTrialTaskHudStyles);
            stageEntry.Enum("_start", stage._start, AllTrialStartStyles);
            stageEntry.Bool("_skipsAds", stage._skipsAds);
            // The insert both tests and records the id. The set lives outside the trial callback,
            // so ids are compared across all trials and the first stage in file order keeps the
            // id. Two stages without an id share the same default text, so the second is refused
            // as well. The trial itself stays, even if it is left with no stages.
            if (!stageIds.insert(stage._id).second) {
                stageEntry.Problem("_id", "'" + stage._id + "' is already the id of another stage; this stage is left out");
                return;
            }
            // The set holds its own copy of the id, so moving the stage away does not disturb
            // later checks.
            trial._stages.push_back(std::move(stage));
        });
    });
    reader.Done();
}

void StaticDataReaders::Read(
    std::string_view path, std::string_view text, LocalizationSettings& settings, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    reader.Bool("TestMode", settings.TestMode);
    if (reader.IsList("Languages")) {
        // Collected aside so that the settings' own languages are replaced only when at least one
        // entry is usable.
        std::vector<Language> languages;
        reader.Records("Languages", [&languages](JsonRecordReader& entry) {
            Language language;
            ReadLanguage(entry, language);
            // ReadLanguage has already reported the missing code, so the entry is dropped without
            // a second message.
            if (language.Code.empty())
                return;
            // The code is what identifies a language, so two entries with different names but the
            // same code count as repeats. Codes "en", "de", "en" leave "en" and "de", with the
            // first "en" entry's details.
            const bool repeated = std::any_of(languages.begin(), languages.end(),
                [&language](const Language& other) { return other.Code == language.Code; });
            if (repeated) {
                entry.Problem("Code", "'" + language.Code + "' is listed twice; the first one is kept");
                return;
            }
            languages.push_back(std::move(language));
        });
        if (languages.empty())
            reader.Problem("Languages", "no usable language; the game's 13 are used");
        else
            settings.Languages.All = std::move(languages);
    } else if (const Json* languages = reader.Raw("Languages")) {
        // A value of another kind is reported, and the languages already in the settings stay in
        // use.
        reader.Problem("Languages", std::string("expected a list, found ") + languages->type_name());
    }
    // Both choices come after the list because a code is looked up in settings.Languages; read
    // earlier, it would be matched against the languages the file is about to replace.
    ReadLanguageChoice(reader, "DefaultLanguage", settings, settings.DefaultLanguage);
    ReadLanguageChoice(reader, "TestLanguage", settings, settings.TestLanguage);
    reader.Done();
}

void StaticDataReaders::Read(std::string_view path, std::string_view text, TrackStaticData& track, Problems& problems)
{
    const Json json = Engine::detail::ParseRecordText(path, text);
    JsonRecordReader reader(json, std::string(path), problems);
    // Takes just the two prefab names out of the text, over the values already in the record.
    // Problems elsewhere in the same text are not reported from here.
    reader.Record("Prefabs", [&track](JsonRecordReader& prefabs) {
        prefabs.String("Coin", track.Prefabs.Coin);
        prefabs.String("Checkpoint", track.Prefabs.Checkpoint);
    });
    // No Done(): the rest of the file is the location plans.
}

} // namespace CodeBase::StaticData
