#pragma once

#include <string>
#include <string_view>

namespace CodeBase::Trials {

// The kinds of authored stage goal. The finish-first goal is never authored:
// the stage run adds it whenever a stage has racing rivals.
enum class TrialGoalKind : int {
    EliminateRivals = 0,
    Trick = 1,
    ReverseZones = 2,
    SpinZones = 3,
    TrickGates = 4,
};

// A trick a goal asks for; the integers are the cars' trick numbers (none 0,
// reverse 1, 360 spin 2), so the trials layer converts by value.
enum class TrialTrick : int { None = 0, Reverse = 1, Turn360 = 2 };

// One authored goal of a stage: its kind and that kind's settings. The run
// builds a fresh goal from these for every attempt, so the catalogue's
// settings are never changed. Fields a kind does not use keep their
// defaults. The texts are fallbacks, shown upper-cased when the text tables
// lack the stage's task keys ({0}: the zone or gate number).
struct TrialGoalSettings {
    TrialGoalKind _kind = TrialGoalKind::Trick;
    int _required = 0; // eliminations; 0: every rival on the stage
    TrialTrick _trick = TrialTrick::Turn360; // trick goal
    int _times = 1; // trick goal, at least 1
    std::string _task;
    std::string _shortTask;
    bool _throughFinish = false; // trick gates: the finish is one more gate
    TrialTrick _finishTrick = TrialTrick::Turn360;
    std::string _finishText;
    std::string _shortFinishText;

    // The kind's settings with its default texts.
    static TrialGoalSettings DefaultsFor(TrialGoalKind kind);
};

std::string_view ToString(TrialGoalKind kind);
std::string_view ToString(TrialTrick trick);

} // namespace CodeBase::Trials
