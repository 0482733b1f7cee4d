#pragma once

#include <string>
#include <string_view>

#include "core/CoreFwd.h"
#include "sdk/analytics/AnalyticsFwd.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// The trials' analytics events: progression events labelled "Trials", the
// trial id and the stage name ("01_<stage id>", stage number with at least two
// digits), with no score; design events beginning "Trials:". Made at
// start-up and handed only to the trials service. Without an analytics
// service (tests) every event is dropped.
class TrialAnalytics {
public:
    static constexpr std::string_view Section = "Trials";
    static constexpr std::string_view WindowOpenEvent = "Trials:Window:Open";
    static constexpr std::string_view LockedButtonEvent = "Trials:Button:Locked";
    static constexpr std::string_view ReplayAction = "Replay";
    static constexpr std::string_view QuitAction = "Quit";
    static constexpr std::string_view BonusAction = "Bonus";
    static constexpr std::string_view RewardAction = "Reward";
    static constexpr int FirstStageNumber = 1;

    TrialAnalytics() = default;
    explicit TrialAnalytics(Sdk::Analytics::AnalyticsPlatform& analytics)
        : _analytics(&analytics)
    {
    }
    virtual ~TrialAnalytics() = default;

    virtual void StageStarted(const TrialStageTicket& ticket);
    virtual void StagePassed(const TrialStageTicket& ticket);
    virtual void StageFailed(const TrialStageTicket& ticket);
    virtual void StageReplayed(const TrialStageTicket& ticket);
    virtual void BonusEarned(const TrialStageTicket& ticket);
    virtual void StageQuit(const TrialStageTicket& ticket);
    virtual void RewardClaimed(const Trial& trial);
    virtual void WindowOpened();
    virtual void LockedButtonTapped(int level);

    // "{0:00}_{1}": stage index 0 of stage "a" is "01_a".
    static std::string StageName(const TrialStageTicket& ticket);
    // "Trials:<trial>:<action>:<stage name>".
    static std::string StageEvent(const TrialStageTicket& ticket, std::string_view action);

private:
    void Progression(int status, const TrialStageTicket& ticket);
    void Design(const std::string& eventId);

    Sdk::Analytics::AnalyticsPlatform* _analytics = nullptr;
};

} // namespace CodeBase::Trials
