#pragma once

#include <deque>

#include "core/CoreFwd.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Handle.h"
#include "ui/UIFwd.h"
#include "ui/ScoresFeedRecord.h"

namespace CodeBase::UI {

// Stacks the score feed's lines. The first line pops in at once; while
// lines are on screen a new one waits its turn, then pops in at the feed's
// base while the lines shown slide up 13 units a frame for 5 frames. Lines
// leave in the order they came (each is shown for the same time).
//
// One update routine runs at a time (a running flag, not the queue's
// emptiness, decides whether to start one), so lines never shift twice in a
// frame, and a line that arrives while the last one is leaving still gets
// its turn.
class ScoresFeedContainer {
public:
    static constexpr int ShiftFrames = 5;
    static constexpr float ShiftStep = 13.0f;

    // The runner outlives the container.
    explicit ScoresFeedContainer(Infrastructure::ICoroutineRunner& coroutineRunner);
    ~ScoresFeedContainer();
    ScoresFeedContainer(const ScoresFeedContainer&) = delete;
    ScoresFeedContainer& operator=(const ScoresFeedContainer&) = delete;

    void Add(ScoresFeedRecord& scoreRecord);

    std::size_t ActiveCount() const { return _activeRecords.size(); }
    std::size_t PendingCount() const { return _pendingRecords.size(); }
    bool IsUpdating() const { return _isUpdating; }

private:
    static Engine::Routine UpdateRecords(ScoresFeedContainer* self);
    void Display(ScoresFeedRecord& record);
    void OnRecordRemoved();

    std::deque<Engine::Handle<ScoresFeedRecord>> _pendingRecords;
    std::deque<Engine::Handle<ScoresFeedRecord>> _activeRecords;
    Infrastructure::ICoroutineRunner& _coroutineRunner;
    Engine::RoutineHandle _update;
    bool _isUpdating = false;
};

} // namespace CodeBase::UI
