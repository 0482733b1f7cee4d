#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace CodeBase::Trials {

// Pending (not started) -> Active (under way) -> Done or Failed (final); or
// straight from Pending to Done or Failed.
enum class TrialTaskState : int { Pending = 0, Active = 1, Done = 2, Failed = 3 };

// One task of a stage, driven by its goal and shown by the briefing, the
// in-race display and the result screen. Its texts are functions asked
// anew on every read, so they follow the current language. Changed is
// raised on every change of State (not of Progress or Value, which displays
// read when they redraw).
class TrialTask {
public:
    using TextFunction = std::function<std::string()>;

    TrialTask(TextFunction text, TextFunction shortText, bool hasProgress, TextFunction missedHint = {});

    std::string Text() const;
    // The short text when there is one and it is not empty, else Text().
    std::string ShortText() const;
    std::string MissedHint() const;
    bool HasMissedHint() const { return !MissedHint().empty(); }

    bool HasProgress() const { return _hasProgress; }
    bool IsBonus() const { return _isBonus; }
    float Progress() const { return _progress; }
    const std::string& Value() const { return _value; }
    TrialTaskState State() const { return _state; }
    bool Done() const { return _state == TrialTaskState::Done; }
    bool IsFinished() const { return _state == TrialTaskState::Done || _state == TrialTaskState::Failed; }

    // Pending only -> Active.
    void Activate();
    // Pending or Active -> Done / Failed; a finished task ignores both.
    void Complete();
    void Fail();
    // Clamped to 0..1; raises nothing.
    void UpdateProgress(float progress);
    void UpdateValue(std::string value) { _value = std::move(value); }
    void MarkBonus() { _isBonus = true; }

    Engine::Event<TrialTask&> Changed;

private:
    void MoveTo(TrialTaskState state);

    TextFunction _text;
    TextFunction _shortText;
    TextFunction _missedHint;
    bool _hasProgress;
    bool _isBonus = false;
    float _progress = 0.0f;
    std::string _value;
    TrialTaskState _state = TrialTaskState::Pending;
};

using TrialTasks = std::vector<std::shared_ptr<TrialTask>>;

} // namespace CodeBase::Trials
