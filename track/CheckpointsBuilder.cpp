/*
 * Works out where gates stand along a track, then makes them. PlanFor walks the path and yields
 * bare distances without touching a scene; Build feeds it the current spacing and hands each
 * distance to AddCheckpointAt, which instantiates the template under the container and gives the
 * gate the next id. CreateContainer has to come before Build, and so does UpdateDeltaDistance
 * unless the base spacing is wanted.
 */
#include "track/CheckpointsBuilder.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "track/Checkpoint.h"
#include "track/PartPath.h"
#include "track/TrackPath.h"

namespace CodeBase::Logic::Track {

namespace {

// The far edge of the reserved stretch that holds the distance, or the
// distance itself.
float PastReservedStretch(IPartPath* part, float distance)
{
    // A null part fails this cast too, so the caller may pass one and gets its distance back
    // unchanged.
    const auto* path = dynamic_cast<const PartPath*>(part);
    if (!path)
        return distance;
    // Reserved stretches are held in the part's local distances, so the track distance is
    // converted on the way in and the far edge on the way out.
    const float local = path->Segment().WorldToLocal(distance);
    for (const PathSegment& reserved : path->SubSegments()) {
        if (reserved.Contains(local))
            return path->Segment().LocalToWorld(reserved.End);
    }
    return distance;
}

} // namespace

CheckpointsBuilder::Plan CheckpointsBuilder::PlanFor(const TrackPath& path, float spacing)
{
    Plan plan;
    // The negated test refuses NaN along with zero and negative spacing; with such values the loop
    // below could not advance to its end.
    if (!(spacing > 0.0f))
        return plan;
    const float length = path.Length();
    float p = 0.0f;
    for (;;) {
        // Counted from where the last gate really went, not from a multiple of the spacing: a gate
        // moved from 130 to 120 puts the next candidate at 250.
        const float candidate = p + spacing;
        IPartPath* part = path.GetPartPathAt(candidate);
        float next = part ? part->ClosestAvailablePointTo(candidate) : candidate;
        if (!(next > p)) {
            // Pushed back behind the last gate: this stretch is too long to
            // move off by its near edge; go past it instead.
            next = PastReservedStretch(part, candidate);
            plan.JumpedStretch = true;
            if (!(next > p))
                next = candidate;
        }
        p = next;
        // A gate is kept only if a whole spacing remains after it. With 130 m on a 500 m track,
        // 260 leaves 240 and stays; 390 leaves 110 and ends the loop.
        if (spacing > length - p)
            break;
        plan.Distances.push_back(p);
    }
    return plan;
}

CheckpointsBuilder::CheckpointsBuilder(const TrackPath& path, Data::RaceProgress* raceProgress,
    std::shared_ptr<const Engine::Template> checkpoint, float roadWidth, Services::Haptics::HapticWrapper* haptic)
    : _path(path)
    , _raceProgress(raceProgress)
    , _template(std::move(checkpoint))
    , _roadWidth(roadWidth)
    , _haptic(haptic)
{
}

CheckpointsBuilder& CheckpointsBuilder::CreateContainer(Engine::Object& parent)
{
    Engine::Object* container = parent.GetWorld().CreateObject(ContainerName, &parent);
    container->GetTransform().SetPosition(Engine::Vector3::Zero());
    _container = container->GetHandle();
    return *this;
}

CheckpointsBuilder& CheckpointsBuilder::UpdateDeltaDistance(float difficulty)
{
    _spacing = SpacingFor(difficulty);
    return *this;
}

CheckpointsBuilder& CheckpointsBuilder::Build()
{
    if (!_container.Get())
        throw std::logic_error("CheckpointsBuilder::Build before CreateContainer");
    const Plan plan = PlanFor(_path, _spacing);
    if (plan.JumpedStretch)
        Engine::Log::Warning("Track",
            "checkpoints: a reserved stretch is at least twice the spacing ("
                + std::to_string(static_cast<int>(_spacing)) + " m) long; the next checkpoint goes past its end");
    for (float distance : plan.Distances)
        AddCheckpointAt(distance);
    return *this;
}

void CheckpointsBuilder::AddCheckpointAt(float distance)
{
    if (!_template)
        return;
    IPartPath* part = _path.GetPartPathAt(distance);
    if (!part)
        return;
    const Engine::SplineSample sample = part->GetResultAtWorldPoint(distance);
    Engine::Object* container = _container.Get();
    Engine::Object* gate = container->GetWorld().Instantiate(*_template, container);
    auto* checkpoint = gate ? gate->GetComponent<Checkpoint>() : nullptr;
    if (!checkpoint) {
        Engine::Log::Error("Track", "checkpoint template '" + _template->Path() + "' has no Checkpoint component");
        return;
    }
    checkpoint->SetDependencies(_raceProgress, _haptic)
        .Initialize(_nextId, distance)
        .PlaceAt(sample.position, sample.forward, _roadWidth * sample.size);
    _checkpoints.push_back(checkpoint);
    // Advances only once a gate is set up, so a skipped distance leaves no hole in the numbering.
    ++_nextId;
}

} // namespace CodeBase::Logic::Track
