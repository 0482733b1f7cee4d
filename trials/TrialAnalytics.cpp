/*
 * Turns what happens in a trial into analytics events. Start, pass and fail go through
 * Progression, while the other events are design events whose ids are joined with colons. Both
 * routes check the analytics pointer before sending, so callers need not know whether a service
 * exists.
 */
#include "trials/TrialAnalytics.h"

#include <fmt/format.h>

#include "sdk/analytics/AnalyticsPlatform.h"
#include "trials/TrialStageTicket.h"

namespace CodeBase::Trials {

using Sdk::Analytics::ProgressionStatus;

// Index 11 of stage "b" gives "12_b". A ticket without a stage keeps its number and the
// underscore, with nothing after them.
std::string TrialAnalytics::StageName(const TrialStageTicket& ticket)
{
    const TrialStage* stage = ticket.Stage();
    return fmt::format("{:02}_{}", ticket.StageIndex + FirstStageNumber, stage ? stage->Id() : std::string());
}

std::string TrialAnalytics::StageEvent(const TrialStageTicket& ticket, std::string_view action)
{
    return fmt::format("Trials:{}:{}:{}", ticket.Trial ? ticket.Trial->Id() : std::string(), action, StageName(ticket));
}

// The status is a ProgressionStatus passed as int, so the header need not name the enum. A ticket
// without a trial sends nothing.
void TrialAnalytics::Progression(int status, const TrialStageTicket& ticket)
{
    if (!_analytics || !ticket.Trial)
        return;
    _analytics->AddProgressionEvent(static_cast<ProgressionStatus>(status), Section, ticket.Trial->Id(), StageName(ticket));
}

void TrialAnalytics::Design(const std::string& eventId)
{
    if (_analytics)
        _analytics->AddDesignEvent(eventId);
}

void TrialAnalytics::StageStarted(const TrialStageTicket& ticket)
{
    Progression(static_cast<int>(ProgressionStatus::Start), ticket);
}

void TrialAnalytics::StagePassed(const TrialStageTicket& ticket)
{
    Progression(static_cast<int>(ProgressionStatus::Complete), ticket);
}

void TrialAnalytics::StageFailed(const TrialStageTicket& ticket)
{
    Progression(static_cast<int>(ProgressionStatus::Fail), ticket);
}

void TrialAnalytics::StageReplayed(const TrialStageTicket& ticket)
{
    Design(StageEvent(ticket, ReplayAction));
}

void TrialAnalytics::BonusEarned(const TrialStageTicket& ticket)
{
    Design(StageEvent(ticket, BonusAction));
}

void TrialAnalytics::StageQuit(const TrialStageTicket& ticket)
{
    Design(StageEvent(ticket, QuitAction));
}

void TrialAnalytics::RewardClaimed(const Trial& trial)
{
    Design(fmt::format("Trials:{}:{}", trial.Id(), RewardAction));
}

void TrialAnalytics::WindowOpened()
{
    Design(std::string(WindowOpenEvent));
}

void TrialAnalytics::LockedButtonTapped(int level)
{
    // The level travels as the event's value, not in its id, so taps at different levels count
    // under one id.
    if (_analytics)
        _analytics->AddDesignEvent(LockedButtonEvent, static_cast<double>(level));
}

} // namespace CodeBase::Trials
