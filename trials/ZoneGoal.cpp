/*
 * Gives each drift zone a task and a Check that settles it from the zone's events and the car's
 * trick state. Begin builds tasks, checks and zone handles in route order, labels the gates, and
 * starts the checks last. From then on each Check works alone, reading the trick state at the
 * moment an event arrives. End drops the subscriptions but keeps the checks and tasks, so results
 * remain readable.
 */
#include "trials/ZoneGoal.h"

#include "cars/CarController.h"
#include "cars/TricksRotation.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "track/DriftZone.h"
#include "track/DriftZoneFx.h"
#include "track/DriftZoneGate.h"
#include "track/RaceTrack.h"
#include "trials/DriftZoneRoute.h"
#include "trials/ReplayCallback.h"
#include "trials/TrialContext.h"
#include "trials/TrialTextKeys.h"

namespace CodeBase::Trials {

using Logic::Track::DriftZone;

// One zone's watch: the reverse check (ReverseZoneCheck) or the spin check
// (SpinZoneCheck), by the goal's kind.
struct ZoneGoal::Check {
    ZoneGoal::Kind kind;
    Engine::Handle<DriftZone> zone;
    Engine::Handle<Cars::Core::TricksRotation> tricks;
    std::shared_ptr<TrialTask> task;
    Race::IRaceReplay* replay = nullptr;
    bool entered = false; // reverse: the first update was seen
    bool spun = false; // spin: a 360 spin happened inside
    Engine::SubscriptionBag subscriptions;

    bool Backward() const
    {
        // A car whose tricks are missing or gone counts as not driving backward, so a reverse zone
        // fails.
        const auto* t = tricks.Get();
        return t && t->IsBackward();
    }
    bool Spinning() const
    {
        const auto* t = tricks.Get();
        return t && t->IsSpinning360();
    }

    void Begin()
    {
        entered = false;
        spun = false;
        DriftZone* z = zone.Get();
        if (!z)
            return;
        subscriptions += z->ZoneUpdating.Subscribe([this] { OnUpdating(); });
        subscriptions += z->ZoneComplete.Subscribe([this] { OnComplete(); });
        subscriptions += z->ZoneExited.Subscribe([this] { task->Fail(); });
    }
    void End() { subscriptions.Clear(); }

    void OnUpdating()
    {
        if (DriftZone* z = zone.Get())
            task->UpdateProgress(z->Progress());
        if (kind == ZoneGoal::Kind::Reverse) {
            // The driving direction is examined at the first update and again at completion. A car
            // that enters backward, turns forward halfway and is backward again at the end
            // therefore still achieves the zone.
            if (entered)
                return;
            entered = true;
            if (Backward())
                task->Activate();
            else
                task->Fail();
            return;
        }
        task->Activate();
        // The flag stays set until the next Begin, so a spin that ended well before the zone's
        // completion still counts.
        if (Spinning())
            spun = true;
    }

    void OnComplete()
    {
        // Reverse asks about this very moment, while spin asks what was remembered during the
        // updates.
        const bool achieved = kind == ZoneGoal::Kind::Reverse ? Backward() : spun;
        if (!achieved) {
            task->Fail();
            return;
        }
        task->Complete();
        Celebrate();
    }

    void Celebrate()
    {
        DriftZone* z = zone.Get();
        auto* fx = z ? z->GetComponent<Logic::Track::DriftZoneFx>() : nullptr;
        // A zone without the effect component still completes its task; there is just nothing to
        // play or record.
        if (!fx)
            return;
        fx->Celebrate();
        // The callback holds a handle to the effect and not this Check, which may have been
        // destroyed by the time the replay runs it.
        ReplayCallback::Record(replay, [handle = Engine::MakeHandle(fx)] {
            if (auto* f = handle.Get())
                f->Celebrate();
        });
    }
};

ZoneGoal::ZoneGoal(const TrialGoalSettings& settings, Kind kind)
    : _settings(std::make_shared<const TrialGoalSettings>(settings))
    , _kind(kind)
{
}

// Defined here because Check is incomplete in the header, and destroying the unique_ptrs needs its
// full definition.
ZoneGoal::~ZoneGoal() = default;

void ZoneGoal::Begin(const TrialContext& context)
{
    // Run while the old checks still exist, so their subscriptions and the language one are
    // dropped before anything is rebuilt.
    End();
    _checks.clear();
    _zones.clear();
    _tasks.clear();
    _track = context.Track;
    _texts = context.Texts;
    auto* tricks = context.Car ? context.Car->GetComponent<Cars::Core::TricksRotation>() : nullptr;
    const std::vector<DriftZone*> zones
        = context.Track ? DriftZoneRoute::ZonesInRouteOrder(*context.Track) : std::vector<DriftZone*>{};
    // Begin carries on without zones; _checks stays empty, and FoundWhatItNeeds answers false
    // because of it.
    if (zones.empty()) {
        Engine::Log::Error("Trials",
            _kind == Kind::Reverse ? "Reverse zones goal found no drift zones on the track"
                                   : "Spin zones goal found no drift zones on the track");
    }
    const TrialTaskTexts texts = context.TaskTexts;
    const std::shared_ptr<const TrialGoalSettings> settings = _settings;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        // ShowLabels adds the same first number to the same index, which keeps the task text and
        // the label on the road in agreement.
        const int number = static_cast<int>(i) + DriftZoneRoute::FirstNumber;
        auto task = std::make_shared<TrialTask>(
            [texts, settings, number] { return texts.Of(TrialTaskTexts::Task, settings->_task, number); },
            [texts, settings, number] { return texts.Of(TrialTaskTexts::ShortTask, settings->_shortTask, number); },
            true);
        _tasks.push_back(task);
        // The event handlers capture the Check's address, so each one is allocated separately;
        // growing _checks then moves just the pointers.
        auto check = std::make_unique<Check>();
        check->kind = _kind;
        check->zone = Engine::MakeHandle(zones[i]);
        check->tricks = Engine::MakeHandle(tricks);
        check->task = task;
        check->replay = context.Replay;
        _checks.push_back(std::move(check));
        _zones.push_back(Engine::MakeHandle(zones[i]));
    }
    ShowLabels();
    if (_texts)
        _languageChanged = _texts->LanguageChanged().Subscribe([this] { ShowLabels(); });
    for (auto& check : _checks)
        check->Begin();
}

void ZoneGoal::End()
{
    for (auto& check : _checks)
        check->End();
    _languageChanged.Reset();
}

// The gates of zone n show "Drift zone n" (DriftZoneGateLabels).
void ZoneGoal::ShowLabels()
{
    Engine::Object* container = _track ? _track->Container() : nullptr;
    if (!container || !_texts)
        return;
    const auto gates = container->GetComponentsInChildren<Logic::Track::DriftZoneGate>(true);
    for (std::size_t i = 0; i < _zones.size(); ++i) {
        DriftZone* zone = _zones[i].Get();
        // Skipping a zone that is gone does not shift the numbers, because they come from the
        // index.
        if (!zone)
            continue;
        const std::string label
            = _texts->Text(TrialTextKeys::TrackDriftZone, static_cast<int>(i) + DriftZoneRoute::FirstNumber);
        for (Logic::Track::DriftZoneGate* gate : gates) {
            // Matched through the scene object that owns the zone. There is no break, so a zone
            // with several gates gets its label on each of them.
            if (gate->Zone() && gate->Zone()->GetObject() == zone->GetObject())
                gate->ShowLabel(label);
        }
    }
}

} // namespace CodeBase::Trials
