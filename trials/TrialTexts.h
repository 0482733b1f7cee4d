#pragma once

#include <string>
#include <string_view>

#include "core/CoreFwd.h"
#include "core/ILocalizationService.h"
#include "engine/base/Event.h"
#include "engine/base/Format.h"
#include "engine/scene/SceneFwd.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// The key prefix of one stage's task texts ("trials.stage.<id>." or
// "trials.stage.<id>.bonus_"); goals ask it for their texts by role.
class TrialTaskTexts {
public:
    static constexpr std::string_view Task = "task";
    static constexpr std::string_view ShortTask = "task_short";
    static constexpr std::string_view FinishTask = "task_finish";
    static constexpr std::string_view ShortFinishTask = "task_finish_short";

    TrialTaskTexts() = default;
    TrialTaskTexts(const TrialTexts* texts, std::string keyPrefix)
        : _texts(texts)
        , _keyPrefix(std::move(keyPrefix))
    {
    }

    const std::string& KeyPrefix() const { return _keyPrefix; }
    // The translation of prefix + role, or the fallback upper-cased.
    template <typename... Args>
    std::string Of(std::string_view role, std::string_view fallback, const Args&... args) const;

private:
    const TrialTexts* _texts = nullptr;
    std::string _keyPrefix;
};

// Every player-visible trials text: keys built from the authored ids, with
// the authored texts as fallbacks shown upper-cased when the tables lack the
// key. Formatting fills {0}, {1} ... only when arguments are given (an
// argument-free text keeps its braces), and a malformed translation is shown
// as it stands, never thrown.
class TrialTexts {
public:
    static constexpr std::string_view TrialPrefix = "trials.";
    static constexpr std::string_view StagePrefix = "trials.stage.";
    static constexpr std::string_view TitleSuffix = ".title";
    static constexpr std::string_view RoleSeparator = ".";
    static constexpr std::string_view BonusRolePrefix = "bonus_";

    explicit TrialTexts(Services::Localization::ILocalizationService& localization)
        : _localization(&localization)
    {
    }

    template <typename... Args> std::string Text(std::string_view key, const Args&... args) const
    {
        return Fill(_localization->Translate(key), args...);
    }
    template <typename... Args>
    std::string TextOrFallback(std::string_view key, std::string_view fallback, const Args&... args) const
    {
        if (_localization->Contains(key))
            return Fill(_localization->Translate(key), args...);
        return UpperInvariant(Fill(fallback, args...));
    }

    std::string TitleOf(const Trial& trial) const;
    std::string TitleOf(const TrialStage& stage) const;
    TrialTaskTexts TasksOf(const TrialStage& stage) const { return {this, TaskKeyPrefixOf(stage)}; }
    TrialTaskTexts BonusTasksOf(const TrialStage& stage) const { return {this, BonusTaskKeyPrefixOf(stage)}; }

    // Binds every localised label under `root` (inactive ones included) to
    // the localisation, as the trials screens do once when built.
    void LocalizeLabels(Engine::Object& root) const;

    // The localisation's language change (handlers go straight to it).
    Engine::Event<>& LanguageChanged() { return _localization->LanguageChanged(); }

    static std::string TitleKeyOf(const Trial& trial);
    static std::string TitleKeyOf(const TrialStage& stage);
    static std::string TaskKeyPrefixOf(const TrialStage& stage);
    static std::string BonusTaskKeyPrefixOf(const TrialStage& stage);
    static std::string TaskKeyOf(const TrialStage& stage, std::string_view role);
    static std::string BonusTaskKeyOf(const TrialStage& stage, std::string_view role);
    // ASCII letters only, so the result never depends on the machine's locale.
    static std::string UpperInvariant(std::string text);

private:
    template <typename... Args> static std::string Fill(std::string_view text, const Args&... args)
    {
        if constexpr (sizeof...(Args) == 0)
            return std::string(text);
        else
            return Engine::Format(text, args...);
    }

    Services::Localization::ILocalizationService* _localization;
};

template <typename... Args>
std::string TrialTaskTexts::Of(std::string_view role, std::string_view fallback, const Args&... args) const
{
    if (!_texts)
        return TrialTexts::UpperInvariant(std::string(fallback));
    return _texts->TextOrFallback(_keyPrefix + std::string(role), fallback, args...);
}

} // namespace CodeBase::Trials
