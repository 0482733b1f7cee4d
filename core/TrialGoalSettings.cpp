/*
 * Supplies the default texts of each goal kind, and the names of kinds and tricks. DefaultsFor
 * starts from the header's member defaults and changes only the kind and its texts; counts, tricks
 * and the finish flag stay as initialised there.
 */
#include "core/TrialGoalSettings.h"

namespace CodeBase::Trials {

TrialGoalSettings TrialGoalSettings::DefaultsFor(TrialGoalKind kind)
{
    TrialGoalSettings s;
    s._kind = kind;
    // Without a default label, compilers can warn about a kind left out. A number outside the enum
    // keeps its value in _kind but gets empty texts.
    switch (kind) {
    case TrialGoalKind::EliminateRivals:
        s._task = "Hit the rival with a 360 spin";
        s._shortTask = "DESTROY RIVAL";
        break;
    case TrialGoalKind::Trick:
        s._task = "Do a 360 spin";
        s._shortTask = "360 SPIN";
        break;
    case TrialGoalKind::ReverseZones:
        s._task = "Reverse drift through Drift Zone {0}";
        s._shortTask = "DRIFT ZONE {0}";
        break;
    case TrialGoalKind::SpinZones:
        s._task = "Do a 360 spin in Drift Zone {0}";
        s._shortTask = "360 IN ZONE {0}";
        break;
    case TrialGoalKind::TrickGates:
        s._task = "Do a 360 spin through Gate {0}";
        s._shortTask = "360 AT GATE {0}";
        // Only this kind has finish texts. Setting them does not turn on _throughFinish, which
        // stays false here.
        s._finishText = "Do a 360 spin through the finish gate";
        s._shortFinishText = "360 AT FINISH";
        break;
    }
    return s;
}

std::string_view ToString(TrialGoalKind kind)
{
    switch (kind) {
    case TrialGoalKind::EliminateRivals:
        return "EliminateRivals";
    case TrialGoalKind::Trick:
        return "Trick";
    case TrialGoalKind::ReverseZones:
        return "ReverseZones";
    case TrialGoalKind::SpinZones:
        return "SpinZones";
    case TrialGoalKind::TrickGates:
        return "TrickGates";
    }
    // Reached only by a value outside the enum, such as 5 cast to the type.
    return "";
}

std::string_view ToString(TrialTrick trick)
{
    switch (trick) {
    case TrialTrick::None:
        return "None";
    case TrialTrick::Reverse:
        return "Reverse";
    case TrialTrick::Turn360:
        return "Turn360";
    }
    return "";
}

} // namespace CodeBase::Trials
