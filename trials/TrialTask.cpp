/*
 * Keeps one task's state, progress and texts; Activate, Complete and Fail each check the current
 * state, then change it through MoveTo, which tells the listeners.
 */
#include "trials/TrialTask.h"

#include <algorithm>

namespace CodeBase::Trials {

TrialTask::TrialTask(TextFunction text, TextFunction shortText, bool hasProgress, TextFunction missedHint)
    : _text(std::move(text))
    , _shortText(std::move(shortText))
    , _missedHint(std::move(missedHint))
    , _hasProgress(hasProgress)
{
}

std::string TrialTask::Text() const
{
    return _text ? _text() : std::string();
}

std::string TrialTask::ShortText() const
{
    if (_shortText) {
        std::string text = _shortText();
        if (!text.empty())
            return text;
    }
    return Text();
}

std::string TrialTask::MissedHint() const
{
    return _missedHint ? _missedHint() : std::string();
}

void TrialTask::Activate()
{
    if (_state == TrialTaskState::Pending)
        MoveTo(TrialTaskState::Active);
}

void TrialTask::Complete()
{
    if (!IsFinished())
        MoveTo(TrialTaskState::Done);
}

void TrialTask::Fail()
{
    if (!IsFinished())
        MoveTo(TrialTaskState::Failed);
}

void TrialTask::UpdateProgress(float progress)
{
    // Out of range input is cut to the nearest end: 1.3 is kept as 1 and -0.2 as 0.
    _progress = std::clamp(progress, 0.0f, 1.0f);
}

void TrialTask::MoveTo(TrialTaskState state)
{
    // Stored before the event, so a listener that reads State() sees the new one.
    _state = state;
    Changed.Invoke(*this);
}

} // namespace CodeBase::Trials
