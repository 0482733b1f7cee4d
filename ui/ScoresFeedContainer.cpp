/*
 * Queues lines and lets one coroutine bring them on screen. Add shows a line itself only when the
 * feed is idle; otherwise the line goes to the pending queue, which the coroutine drains one at a
 * time until both queues are empty.
 */
#include "ui/ScoresFeedContainer.h"

#include "core/ICoroutineRunner.h"
#include "engine/routine/Routine.h"
#include "ui/ScoresFeedRecord.h"

namespace CodeBase::UI {

ScoresFeedContainer::ScoresFeedContainer(Infrastructure::ICoroutineRunner& coroutineRunner)
    : _coroutineRunner(coroutineRunner)
{
}

ScoresFeedContainer::~ScoresFeedContainer()
{
    // A running routine means its runner still lives (it owns the routine); at
    // shutdown the runner may already be gone.
    if (_update.Running())
        _coroutineRunner.StopCoroutine(_update);
}

void ScoresFeedContainer::Add(ScoresFeedRecord& scoreRecord)
{
    // Both checks matter: during a shift the new line is in neither queue, so if the last active
    // one leaves then, only the flag tells that the routine still runs.
    if (!_activeRecords.empty() || _isUpdating) {
        _pendingRecords.push_back(Engine::MakeHandle(&scoreRecord));
        return;
    }
    Display(scoreRecord);
    _activeRecords.push_back(Engine::MakeHandle(&scoreRecord));
    // Set before the start because the routine clears the flag itself; setting it afterwards could
    // overwrite that.
    _isUpdating = true;
    _update = _coroutineRunner.StartCoroutine(UpdateRecords(this));
    if (!_update)
        _isUpdating = false;
}

void ScoresFeedContainer::Display(ScoresFeedRecord& record)
{
    record.Display([this] { OnRecordRemoved(); });
}

void ScoresFeedContainer::OnRecordRemoved()
{
    // Takes the front without checking which line called, relying on lines leaving in order. The
    // queue may already be empty if the routine pruned it.
    if (!_activeRecords.empty())
        _activeRecords.pop_front();
}

Engine::Routine ScoresFeedContainer::UpdateRecords(ScoresFeedContainer* self)
{
    while (!self->_activeRecords.empty() || !self->_pendingRecords.empty()) {
        // Lines destroyed with their scene never call back.
        std::erase_if(self->_activeRecords, [](const auto& shown) { return !shown.Get(); });
        if (self->_pendingRecords.empty()) {
            co_await Engine::WaitForFrame();
            continue;
        }
        Engine::Handle<ScoresFeedRecord> next = self->_pendingRecords.front();
        self->_pendingRecords.pop_front();
        ScoresFeedRecord* record = next.Get();
        if (!record)
            continue; // gone with its scene before its turn
        self->Display(*record);
        if (!self->_activeRecords.empty()) {
            // Moves the older lines up 5 * 13 = 65 units in total. The new line joins the active
            // queue only afterwards, so it stays at the base. The wait lies outside the inner
            // loop, so a line removed between frames cannot invalidate its iteration.
            for (int round = 0; round < ShiftFrames; ++round) {
                for (const auto& shown : self->_activeRecords)
                    if (ScoresFeedRecord* line = shown.Get())
                        line->MoveUp(ShiftStep);
                co_await Engine::WaitForFrame();
            }
        }
        self->_activeRecords.push_back(next);
        co_await Engine::WaitForFrame();
    }
    // Nothing suspends between the loop's last check and this line, so no Add can slip in and be
    // left waiting.
    self->_isUpdating = false;
}

} // namespace CodeBase::UI
