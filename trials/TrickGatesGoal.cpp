/*
 * Turns the gates on the track into numbered tasks and settles each one from what the car is doing
 * at the moment it enters a gate. Begin sorts the gates along the route and fills _gates and
 * _tasks in step, so the position of a gate is also the position of its task; the event handlers
 * depend on that. The optional finish task comes after the gate tasks and is also held in _finish.
 * Marks go to the gate at once and to the replay as callbacks, and PrepareReplay resets the gates
 * before those callbacks mark them again.
 */
#include "trials/TrickGatesGoal.h"

#include <algorithm>

#include "cars/CarController.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "track/RaceTrack.h"
#include "track/TrackPath.h"
#include "trials/ReplayCallback.h"
#include "trials/TrialContext.h"
#include "trials/TrialTextKeys.h"
#include "trials/TrickGate.h"
#include "trials/TricksRotationExtensions.h"

namespace CodeBase::Trials {

void TrickGatesGoal::Begin(const TrialContext& context)
{
    // A Begin that follows another without an End would otherwise leave the earlier handlers
    // subscribed, and one gate entry would be handled twice.
    End();
    _gates.clear();
    _tasks.clear();
    _finish.reset();
    _texts = context.Texts;
    _replay = context.Replay;
    _tricks = Engine::MakeHandle(context.Car ? context.Car->GetComponent<Cars::Core::TricksRotation>() : nullptr);

    std::vector<std::pair<float, TrickGate*>> gates;
    if (context.Track && context.Track->Container()) {
        for (TrickGate* gate : context.Track->Container()->GetComponentsInChildren<TrickGate>(true))
            gates.emplace_back(context.Track->Path().ProgressionNormalizedAt(gate->GetObject()->GetTransform().Position(), true), gate);
    }
    // The comparison uses the progress alone, so gates with equal progress keep the order in which
    // the container listed them.
    std::stable_sort(gates.begin(), gates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Having no gates is an error only when the finish adds no task either, because the goal would
    // then have nothing to do.
    if (gates.empty() && !_settings->_throughFinish)
        Engine::Log::Error("Trials", "Trick gates goal found no trick gates on the track");

    const TrialTaskTexts texts = context.TaskTexts;
    const std::shared_ptr<const TrialGoalSettings> settings = _settings;
    // Numbers start at 1 and follow the sorted order: gates at progress 0.7, 0.2 and 0.5 become
    // numbers 3, 1 and 2.
    for (std::size_t i = 0; i < gates.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        _gates.push_back(Engine::MakeHandle(gates[i].second));
        _tasks.push_back(std::make_shared<TrialTask>(
            [texts, settings, number] { return texts.Of(TrialTaskTexts::Task, settings->_task, number); },
            [texts, settings, number] { return texts.Of(TrialTaskTexts::ShortTask, settings->_shortTask, number); },
            true));
    }
    if (_settings->_throughFinish) {
        _finish = std::make_shared<TrialTask>(
            [texts, settings] { return texts.Of(TrialTaskTexts::FinishTask, settings->_finishText); },
            [texts, settings] { return texts.Of(TrialTaskTexts::ShortFinishTask, settings->_shortFinishText); }, true);
        // Appended last so that gate i keeps task i; with three gates, tasks 0 to 2 belong to
        // gates and task 3 to the finish.
        _tasks.push_back(_finish);
    }
    NumberGates();
    for (auto& handle : _gates) {
        if (TrickGate* gate = handle.Get())
            _subscriptions += gate->Entered.Subscribe([this](TrickGate& entered) { OnGateEntered(entered); });
    }
    if (_settings->_throughFinish && context.Car)
        _subscriptions += context.Car->Finished.Subscribe([this] { OnFinished(); });
    if (_texts)
        _subscriptions += _texts->LanguageChanged().Subscribe([this] { NumberGates(); });
}

void TrickGatesGoal::NumberGates()
{
    if (!_texts)
        return;
    for (std::size_t i = 0; i < _gates.size(); ++i) {
        // A gate that no longer exists is skipped but still uses up its number, so the labels of
        // the others keep matching their task texts.
        if (TrickGate* gate = _gates[i].Get())
            gate->ShowLabel(_texts->Text(TrialTextKeys::TrackGate, static_cast<int>(i) + 1));
    }
}

void TrickGatesGoal::OnGateEntered(TrickGate& gate)
{
    const auto found = std::find_if(
        _gates.begin(), _gates.end(), [&gate](const Engine::Handle<TrickGate>& h) { return h.Get() == &gate; });
    if (found == _gates.end())
        return;
    TrialTask& task = *_tasks[static_cast<std::size_t>(found - _gates.begin())];
    const Cars::Core::TricksRotation* tricks = _tricks.Get();
    // Without the car's tricks the answer is false, so each gate entered then counts as failed.
    const bool doing = tricks && TricksRotationExtensions::IsDoing(*tricks, gate.Trick());
    // The replay callback runs later, when the gate may be gone, so it holds a handle and checks
    // it instead of keeping the reference.
    auto handle = Engine::MakeHandle(&gate);
    if (doing) {
        task.Complete();
        gate.MarkPassed();
        ReplayCallback::Record(_replay, [handle] {
            if (TrickGate* g = handle.Get())
                g->MarkPassed();
        });
    } else {
        task.Fail();
        gate.MarkFailed();
        ReplayCallback::Record(_replay, [handle] {
            if (TrickGate* g = handle.Get())
                g->MarkFailed();
        });
    }
}

void TrickGatesGoal::OnFinished()
{
    if (!_finish)
        return;
    const Cars::Core::TricksRotation* tricks = _tricks.Get();
    if (tricks && TricksRotationExtensions::IsDoing(*tricks, TricksRotationExtensions::ToTrickType(_settings->_finishTrick)))
        _finish->Complete();
    else
        _finish->Fail();
}

void TrickGatesGoal::End()
{
    // The gates and tasks stay, since PrepareReplay still needs the gates and the results can
    // still be read after the run.
    _subscriptions.Clear();
}

void TrickGatesGoal::PrepareReplay()
{
    for (auto& handle : _gates) {
        if (TrickGate* gate = handle.Get())
            gate->ResetMark();
    }
}

} // namespace CodeBase::Trials
