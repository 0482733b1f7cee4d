/*
 * Builds the id-based keys and resolves titles through them. The task key functions stack on one
 * another, stage prefix, then bonus prefix, then role, so a change to TaskKeyPrefixOf reaches
 * every task key.
 */
#include "trials/TrialTexts.h"

#include "core/Trial.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::Trials {

// For id "t" the key is "trials.t.title"; the authored title appears, upper-cased, only when the
// tables lack that key.
std::string TrialTexts::TitleOf(const Trial& trial) const
{
    return TextOrFallback(TitleKeyOf(trial), trial.Title());
}

std::string TrialTexts::TitleOf(const TrialStage& stage) const
{
    return TextOrFallback(TitleKeyOf(stage), stage.Title());
}

void TrialTexts::LocalizeLabels(Engine::Object& root) const
{
    UI::LocalizedLabels::Bind(root, *_localization);
}

std::string TrialTexts::TitleKeyOf(const Trial& trial)
{
    return std::string(TrialPrefix) + trial.Id() + std::string(TitleSuffix);
}

std::string TrialTexts::TitleKeyOf(const TrialStage& stage)
{
    return std::string(StagePrefix) + stage.Id() + std::string(TitleSuffix);
}

std::string TrialTexts::TaskKeyPrefixOf(const TrialStage& stage)
{
    return std::string(StagePrefix) + stage.Id() + std::string(RoleSeparator);
}

// The bonus part joins the role without a dot: stage "s1" and role "task" give
// "trials.stage.s1.bonus_task".
std::string TrialTexts::BonusTaskKeyPrefixOf(const TrialStage& stage)
{
    return TaskKeyPrefixOf(stage) + std::string(BonusRolePrefix);
}

std::string TrialTexts::TaskKeyOf(const TrialStage& stage, std::string_view role)
{
    return TaskKeyPrefixOf(stage) + std::string(role);
}

std::string TrialTexts::BonusTaskKeyOf(const TrialStage& stage, std::string_view role)
{
    return BonusTaskKeyPrefixOf(stage) + std::string(role);
}

std::string TrialTexts::UpperInvariant(std::string text)
{
    for (char& c : text) {
        // Bytes outside a to z pass unchanged, so accented letters in UTF-8 stay whole but are not
        // upper-cased.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

} // namespace CodeBase::Trials
