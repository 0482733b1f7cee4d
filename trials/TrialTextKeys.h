/*
 * Gathers the translation keys that are fixed at compile time, so callers name a constant instead
 * of repeating a string. Keys that depend on a trial or stage id are built in TrialTexts instead.
 * TrialTexts::Text looks these up without a fallback, so whatever the localisation returns for a
 * key is what the player sees.
 */
#pragma once

#include <string_view>

namespace CodeBase::Trials {

// The fixed keys of the trials' screens and goals ({0}, {1}: the arguments
// each is translated with). The texts are in the Trials table.
struct TrialTextKeys {
    // Callers must pass the arguments noted beside a key: called without any, TrialTexts skips
    // formatting and the {0} stays visible in the text.
    static constexpr std::string_view StageNumber = "trials.common.stage_n"; // {0} stage number
    // Singular and plural are separate keys, and the caller picks one; nothing here chooses by
    // count.
    static constexpr std::string_view Task = "trials.common.task";
    static constexpr std::string_view Tasks = "trials.common.tasks";
    static constexpr std::string_view ClaimReward = "trials.common.claim_reward";
    static constexpr std::string_view ClaimAll = "trials.common.claim_all";
    static constexpr std::string_view Owned = "trials.common.owned";
    static constexpr std::string_view MenuLockedHint = "trials.menu.locked_hint"; // {0} unlock level
    static constexpr std::string_view CardStart = "trials.card.start";
    static constexpr std::string_view CardContinue = "trials.card.continue";
    static constexpr std::string_view CardShowStages = "trials.card.show_stages";
    static constexpr std::string_view CardHideStages = "trials.card.hide_stages";
    static constexpr std::string_view CardReward = "trials.card.reward";
    // The stage_card part keeps these apart from the keys built for single stages, which begin
    // with "trials.stage." and a dot.
    static constexpr std::string_view StageBonus = "trials.stage_card.bonus";
    static constexpr std::string_view StageBonusEarned = "trials.stage_card.bonus_earned";
    static constexpr std::string_view StageBonusCar = "trials.stage_card.bonus_car";
    static constexpr std::string_view ResultComplete = "trials.result.complete";
    static constexpr std::string_view ResultFailed = "trials.result.failed";
    static constexpr std::string_view ResultChallengeComplete = "trials.result.challenge_complete";
    static constexpr std::string_view ResultChallengeTag = "trials.result.challenge_tag";
    static constexpr std::string_view ResultAllPassed = "trials.result.all_passed"; // {0} stages
    // The order of the arguments is fixed by the caller, number then title, while a translation
    // may place {0} and {1} where its grammar wants them.
    static constexpr std::string_view ResultStageTasks = "trials.result.stage_tasks"; // {0} number, {1} title
    static constexpr std::string_view ResultNextStage = "trials.result.next_stage";
    static constexpr std::string_view ResultRestart = "trials.result.restart";
    // From here three names leave out the hint_ that their keys contain, so search by the constant
    // when looking for uses.
    static constexpr std::string_view ResultNotFinished = "trials.result.hint_not_finished";
    static constexpr std::string_view ResultTasksMissed = "trials.result.hint_tasks_missed";
    static constexpr std::string_view ResultTaskMissed = "trials.result.hint_task_missed";
    // The task's text goes in already translated: with "Bonus: {0}" and "360 SPIN" the line reads
    // "Bonus: 360 SPIN". A translation without {0} would lose the task's text.
    static constexpr std::string_view BonusTask = "trials.task.bonus_prefix"; // {0} the task's text
    static constexpr std::string_view FinishFirst = "trials.goal.finish_first";
    static constexpr std::string_view FinishFirstShort = "trials.goal.finish_first_short";
    static constexpr std::string_view FinishFirstHint = "trials.goal.finish_first_hint";
    static constexpr std::string_view TrackDriftZone = "trials.track.drift_zone"; // {0} zone number
    static constexpr std::string_view TrackGate = "trials.track.gate"; // {0} gate number

    // Lists all 32 keys above so that code can walk over them. It is kept by hand: a key added
    // above but not here still works in the screens, yet any loop over All passes it by.
    static constexpr std::string_view All[] = {StageNumber, Task, Tasks, ClaimReward, ClaimAll, Owned,
        MenuLockedHint, CardStart, CardContinue, CardShowStages, CardHideStages, CardReward, StageBonus,
        StageBonusEarned, StageBonusCar, ResultComplete, ResultFailed, ResultChallengeComplete, ResultChallengeTag,
        ResultAllPassed, ResultStageTasks, ResultNextStage, ResultRestart, ResultNotFinished, ResultTasksMissed,
        ResultTaskMissed, BonusTask, FinishFirst, FinishFirstShort, FinishFirstHint, TrackDriftZone, TrackGate};
};

} // namespace CodeBase::Trials
