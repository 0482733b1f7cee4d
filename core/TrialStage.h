#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CarModelId.h"
#include "core/TrialGoalSettings.h"

namespace CodeBase::Trials {

// How a stage shows its tasks during the race (stored as integers).
enum class TrialTaskHudStyle : int { None = 0, Cards = 1, Panel = 2, PanelOnComplete = 3 };
// How a stage's race starts: everyone together, or the rivals one after
// another ahead of the player.
enum class TrialStartStyle : int { Together = 0, Staggered = 1 };

std::string_view ToString(TrialTaskHudStyle style);
std::string_view ToString(TrialStartStyle style);

// A stage's own road width: imposed on every part only when enabled.
struct RoadWidthOverride {
    static constexpr float DefaultWidth = 20.0f;
    bool _enabled = false;
    float _width = DefaultWidth; // metres

    bool Enabled() const { return _enabled; }
    float Width() const { return _width; }
};

// One stage of a trial: a short race on a hand-assembled track with goals.
struct TrialStage {
    static constexpr int MinDrivers = 1;
    static constexpr int MaxDrivers = 10;
    static constexpr float NoWidth = 0.0f;

    std::string _id; // unique across the catalogue
    std::string _title; // fallback title when the tables lack its key
    std::vector<std::string> _parts; // track part templates, in chain order
    std::optional<RoadWidthOverride> _roadWidth;
    int _driversNumber = 1; // drivers including the player; 1: no racing rivals
    std::optional<TrialGoalSettings> _goal;
    std::optional<TrialGoalSettings> _bonusGoal;
    std::optional<Data::CarModelId> _bonusCar;
    TrialTaskHudStyle _taskHud = TrialTaskHudStyle::None;
    TrialStartStyle _start = TrialStartStyle::Together;
    bool _skipsAds = false; // carried with the stage; nothing depends on it

    const std::string& Id() const { return _id; }
    const std::string& Title() const { return _title; }
    int DriversNumber() const { return _driversNumber; }
    const TrialGoalSettings* Goal() const { return _goal ? &*_goal : nullptr; }
    const TrialGoalSettings* BonusGoal() const { return _bonusGoal ? &*_bonusGoal : nullptr; }
    bool HasBonusCar() const { return _bonusCar.has_value(); }
    const std::optional<Data::CarModelId>& BonusCar() const { return _bonusCar; }
    TrialTaskHudStyle TaskHud() const { return _taskHud; }
    TrialStartStyle Start() const { return _start; }
    bool SkipsAds() const { return _skipsAds; }
    // An override is present and enabled.
    bool IsRoadWidthApplied() const { return _roadWidth && _roadWidth->_enabled; }
    // The override's width (enabled or not); NoWidth without an override.
    float RoadWidth() const { return _roadWidth ? _roadWidth->_width : NoWidth; }
    // The set entries of _parts, in order.
    std::vector<std::string> Parts() const;
};

} // namespace CodeBase::Trials
