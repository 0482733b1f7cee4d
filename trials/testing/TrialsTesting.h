/*
 * Supplies the localisation, analytics and catalogue data that trial tests run on, without real
 * services. Tests put texts into MapLocalization as they need them, and fill a catalogue with
 * Stage and MakeTrial, which write the records' fields directly. RecordingAnalytics turns each
 * call into one string, so a test can compare the whole sequence.
 */
#pragma once

// Stand-ins for the trials tests: a localisation over a map of English
// texts, an analytics sender that writes its events down, and a catalogue
// built in code.

#include <map>
#include <string>
#include <vector>

#include "core/ILocalizationService.h"
#include "core/LocalizationSettings.h"
#include "core/Trial.h"
#include "core/TrialsCatalog.h"
#include "trials/TrialAnalytics.h"
#include "trials/TrialStageTicket.h"

namespace CodeBase::Trials::Testing {

class MapLocalization final : public Services::Localization::ILocalizationService {
public:
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> texts;

    void Initialize() override { }
    void ChangeLanguage(const Services::Localization::Language& language) override
    {
        // Stored before the event is raised, so a listener that asks for CurrentLanguage gets the
        // new one. The texts stay the same whatever the language.
        _language = language;
        _changed();
    }
    const Services::Localization::LocalizationSettings& Settings() const override { return _settings; }
    const Services::Localization::Language* CurrentLanguage() const override { return &_language; }
    Engine::Event<>& LanguageChanged() override { return _changed; }
    bool Contains(std::string_view key) const override { return texts.find(key) != texts.end(); }
    std::string Translate(std::string_view key) const override { return Original(key); }
    std::string Original(std::string_view key) const override
    {
        const auto found = texts.find(key);
        // A missing key comes back as its own text: with an empty map, Translate("a") gives "a".
        return found == texts.end() ? std::string(key) : found->second;
    }
    using ILocalizationService::Original;
    using ILocalizationService::Translate;

private:
    Services::Localization::LocalizationSettings _settings;
    Services::Localization::Language _language;
    Engine::Event<> _changed;
};

// Events are kept in call order. The Start, Complete, Fail and Reward strings are put together
// here, while replay, bonus and quit go through StageEvent, so their format follows any change to
// it.
class RecordingAnalytics final : public TrialAnalytics {
public:
    std::vector<std::string> events;

    void StageStarted(const TrialStageTicket& t) override { events.push_back("Start:" + StageName(t)); }
    void StagePassed(const TrialStageTicket& t) override { events.push_back("Complete:" + StageName(t)); }
    void StageFailed(const TrialStageTicket& t) override { events.push_back("Fail:" + StageName(t)); }
    void StageReplayed(const TrialStageTicket& t) override { events.push_back(StageEvent(t, ReplayAction)); }
    void BonusEarned(const TrialStageTicket& t) override { events.push_back(StageEvent(t, BonusAction)); }
    void StageQuit(const TrialStageTicket& t) override { events.push_back(StageEvent(t, QuitAction)); }
    void RewardClaimed(const Trial& trial) override { events.push_back("Reward:" + trial.Id()); }
};

inline TrialStage Stage(std::string id, std::vector<std::string> parts = {"Track/Parts/Start", "Track/Parts/Finish"})
{
    TrialStage stage;
    stage._id = std::move(id);
    // Copied from the field because id has already been moved from.
    stage._title = stage._id;
    stage._parts = std::move(parts);
    return stage;
}

inline Trial MakeTrial(std::string id, std::vector<TrialStage> stages)
{
    Trial trial;
    trial._id = std::move(id);
    trial._title = trial._id;
    trial._stages = std::move(stages);
    return trial;
}

} // namespace CodeBase::Trials::Testing
