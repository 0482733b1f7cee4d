/*
 * Examines one finished track and turns what it finds wrong into lines of text. The constructor
 * pairs the placed objects with the planned parts by position, and that list feeds the checks on
 * single parts; if the counts differ it stays empty and just the checks on the track as a whole
 * have work to do. Run calls the checks in a fixed order. They share the track, the physics world
 * and the part list, all read and not changed, and they report through Fail. Roads are probed at
 * steps along their splines, with the constants below setting step and tolerance.
 */
#include "tools/track-validator/BuiltTrackChecks.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "cars/CarRaceFlow.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/spline/Spline.h"
#include "tools/track-validator/TrackValidator.h"
#include "track/CheckpointsBuilder.h"
#include "track/ITrackPartLocation.h"
#include "track/PartPath.h"
#include "track/RaceGate.h"
#include "track/TrackChecks.h"
#include "track/TrackLayers.h"

namespace CodeBase::Tools {

using namespace Logic::Track;
using Engine::Vector3;

namespace {

// A part's road may begin up to its placement's vertical offset (5 cm for a
// race part) below the previous road's end, and nowhere else.
constexpr float JoinHorizontalTolerance = 0.02f; // metres
constexpr float JoinLowest = -0.06f; // metres
// A millimetre of rise passes, so float rounding on a level join is not a failure.
constexpr float JoinHighest = 0.001f; // metres
constexpr float JoinAngleTolerance = 1.0f; // degrees
// The share is read along the span between two sample points that the car
// lies on, so it rises along the road even where the sample spacing changes
// between parts; a quarter of a sample slot back is rounding on a bend,
// anything more a road that runs near an earlier stretch of itself or parts
// out of order.
constexpr float ProgressStepBackSlots = 0.25f;
// The share never reaches 1: the road's end reads as its last sample point.
constexpr float ProgressEndSlots = 2.0f;
constexpr float ProgressStep = 2.0f; // metres between progress probes
// An upper bound: the step count is rounded up, so the real spacing is this or less.
constexpr float HeightStep = 1.0f; // metres between height probes
constexpr float GroundStep = 1.5f; // metres between ground probes
// The collision pieces beside a gap end within this of its edges.
constexpr float GapMargin = 0.75f; // metres

// The fixed flag makes precision count the digits after the point and keeps small values out of
// exponent form.
std::string Fixed(double value, int digits = 1)
{
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(digits);
    text << value;
    return text.str();
}

} // namespace

// Child i of the filtered container is taken to be planned[i], so the children must stand in
// configuration order. The track, the physics world and the planned vector must outlive this
// object: the first two are held by reference, and each Placed points into the third.
BuiltTrackChecks::BuiltTrackChecks(const RaceTrack& track, const std::vector<PlannedPart>& planned,
    int configurationSize, const Engine::PhysicsWorld& physics, bool checkpointsRequired)
    : _track(track)
    , _configurationSize(configurationSize)
    , _physics(physics)
    , _checkpointsRequired(checkpointsRequired)
{
    // The placed parts are the container's children with a placement; the
    // bonus coins and the checkpoints stand beside them.
    std::vector<Engine::Object*> placed;
    // A track without a container counts as zero placed parts and fails the comparison below,
    // unless nothing was planned either.
    if (Engine::Object* container = track.Container()) {
        for (std::size_t i = 0; i < container->GetTransform().ChildCount(); ++i) {
            Engine::Object& child = container->GetTransform().GetChild(i)->GetObject();
            if (child.GetComponent<ITrackPartLocation>())
                placed.push_back(&child);
        }
    }
    // With one part missing, every later object would be paired with the wrong plan entry.
    // Returning with _parts empty is what makes Run pass over the part checks.
    if (placed.size() != planned.size()) {
        Fail(nullptr,
            "only " + std::to_string(placed.size()) + " of " + std::to_string(planned.size())
                + " loaded parts were placed; the part checks are skipped");
        return;
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        Placed part;
        part.Planned = &planned[i];
        part.Object = placed[i];
        // Null when the part has no spline; CheckChain reports that, and the other checks that
        // read Road skip such a part.
        part.Road = part.Object->GetComponentInChildren<Engine::Spline>();
        _parts.push_back(part);
    }
}

// Call it once per object: _failures may already hold the constructor's message, and it is not
// cleared here.
std::vector<std::string> BuiltTrackChecks::Run()
{
    // CheckGateAndFinish reads front() and back(), which need a part to exist.
    if (!_parts.empty()) {
        CheckGateAndFinish();
        CheckChain();
        CheckHeight();
        CheckGround();
    }
    CheckProgress();
    CheckRoute();
    if (_checkpointsRequired) {
        CheckReserved();
        CheckCheckpointPlacement();
    }
    return _failures;
}

void BuiltTrackChecks::Fail(const Placed* part, const std::string& what)
{
    // The index printed is the one in the configuration, which can be higher than the position in
    // _parts when an earlier template did not load.
    if (part)
        _failures.push_back(
            " part " + std::to_string(part->Planned->Index) + " '" + part->Planned->Path + "': " + what);
    else
        _failures.push_back(": " + what);
}

void BuiltTrackChecks::CheckGateAndFinish()
{
    const Placed& first = _parts.front();
    // The index is tested because the first part in the list is not the start part if the start
    // template did not load.
    if (first.Planned->Index == 0 && first.Object->GetComponentsInChildren<RaceGate>().empty())
        Fail(&first, "the start part has no race gate, so the grid stands at the world origin");

    const Placed& last = _parts.back();
    // With a configuration of 12 parts the finish has index 11; a last part with a lower index is
    // an ordinary road part and needs no finish volume.
    if (last.Planned->Index != _configurationSize - 1)
        return; // the finish part did not load (reported already)
    bool finishVolume = false;
    for (const Engine::Collider* collider : last.Object->GetComponentsInChildren<Engine::Collider>())
        finishVolume = finishVolume || (collider->IsTrigger() && collider->GetObject()->Tag() == "finish");
    if (!finishVolume)
        Fail(&last, "the finish part has no \"finish\" trigger volume, so no car can finish");
}

void BuiltTrackChecks::CheckChain()
{
    const Placed* previous = nullptr;
    for (const Placed& part : _parts) {
        if (!part.Road) {
            Fail(&part, "the part has no road, so the next part starts where it starts");
            // Forgetting the previous part restarts the chain, so the next road is not measured
            // against one two parts back.
            previous = nullptr;
            continue;
        }
        if (previous) {
            const Vector3 end = previous->Road->EvaluatePosition(1.0);
            const Vector3 start = part.Road->EvaluatePosition(0.0);
            const Vector3 step = start - end;
            // Height is judged apart from the horizontal distance because a small drop is allowed
            // and a sideways shift is not. A step of (0.01, -0.05, 0.01) gives a horizontal
            // distance of about 0.014 and passes both tests.
            const float horizontal = std::sqrt(step.x * step.x + step.z * step.z);
            const float angle = Vector3::Angle(previous->Road->Evaluate(1.0).forward, part.Road->Evaluate(0.0).forward);
            if (horizontal > JoinHorizontalTolerance || step.y < JoinLowest || step.y > JoinHighest) {
                Fail(&part,
                    "its road starts (" + Fixed(step.x, 2) + ", " + Fixed(step.y, 2) + ", " + Fixed(step.z, 2)
                        + ") m from the end of part " + std::to_string(previous->Planned->Index) + "'s road");
            } else if (angle > JoinAngleTolerance) {
                // Reached just when the position fits, so one join gives at most one failure.
                Fail(&part,
                    "its road starts " + Fixed(angle) + " degrees off the heading of part "
                        + std::to_string(previous->Planned->Index) + "'s road end");
            }
        }
        previous = &part;
    }
}

const BuiltTrackChecks::Placed* BuiltTrackChecks::PartAtDistance(float distance) const
{
    // The path hands out an interface pointer, so each part's own path is converted to that
    // interface before the two are compared. Null means no part owns the distance, and Fail then
    // reports against the whole track.
    const IPartPath* path = _track.Path().GetPartPathAt(distance);
    for (const Placed& part : _parts) {
        const auto* own = part.Object->GetComponent<PartPath>();
        if (own && static_cast<const IPartPath*>(own) == path)
            return &part;
    }
    return nullptr;
}

// Walks the path from the gate to the end and looks up the share at each probed position. It needs
// no part list except to name the part at fault, so it also runs when the pairing failed.
void BuiltTrackChecks::CheckProgress()
{
    const TrackPath& path = _track.Path();
    const float length = path.Length();
    if (path.Count() == 0 || length <= 0.0f) {
        Fail(nullptr, "the track has no path: no progress, no route");
        return;
    }
    // The share counts from the start gate; the road behind it is the grid.
    const Vector3 gate = _track.StartPosition().StartGate();
    float gateDistance = 0.0f;
    // Finds the path point nearest the gate by trying every half metre. Squared distances order
    // the same as real ones, and the strict comparison keeps the earliest of equal points.
    float nearest = (path.GetResultAt(0.0f).position - gate).SqrMagnitude();
    for (float d = 0.5f; d <= length; d += 0.5f) {
        const float squared = (path.GetResultAt(d).position - gate).SqrMagnitude();
        if (squared < nearest) {
            nearest = squared;
            gateDistance = d;
        }
    }
    // The share covered by one sample point. With 200 points a slot is 0.005, so a fall of up to
    // 0.00125 passes and the end must read at least 0.99. The max keeps an empty list from
    // dividing by zero.
    const float slot = 1.0f / static_cast<float>(std::max<std::size_t>(path.SamplePoints().size(), 1));
    // The extra metre is longer than the half-metre search step, so the first probe lies clear of
    // the gate.
    float previous = path.ProgressionNormalizedAt(path.GetResultAt(gateDistance + 1.0f).position, true);
    for (float d = gateDistance + 1.0f + ProgressStep; d <= length; d += ProgressStep) {
        const float share = path.ProgressionNormalizedAt(path.GetResultAt(d).position, true);
        if (share < previous - ProgressStepBackSlots * slot) {
            const Placed* part = PartAtDistance(d);
            Fail(part,
                "the share of the track falls from " + Fixed(previous, 3) + " to " + Fixed(share, 3) + " at " + Fixed(d)
                    + " m of the track");
            // One fall is reported per track, and the test of the end share is skipped with it.
            return;
        }
        previous = share;
    }
    // The loop can stop almost a full step short of the end, so the end is read separately.
    const float end = path.ProgressionNormalizedAt(path.GetResultAt(length).position, true);
    if (end < 1.0f - ProgressEndSlots * slot)
        Fail(nullptr, "the share of the track ends at " + Fixed(end, 3) + ", short of the finish");
}

void BuiltTrackChecks::CheckRoute()
{
    if (!TrackChecks::RouteReachesFinish(_track)) {
        Fail(nullptr,
            "the computer drivers' route from the start gate does not reach the finish (its last waypoint lies more "
            "than "
                + Fixed(TrackChecks::FinishTolerance) + " m from the end of the road, or it runs in a circle)");
    }
}

void BuiltTrackChecks::CheckCheckpointPlacement()
{
    // The spacing grows with the race's difficulty; both ends of it.
    std::string stalled;
    for (const float difficulty : {0.0f, 1.0f}) {
        if (TrackChecks::CheckpointPlacementEnds(_track, difficulty))
            continue;
        // Both spacings go into one failure, joined by "and".
        stalled += (stalled.empty() ? "" : " and ") + Fixed(CheckpointsBuilder::SpacingFor(difficulty), 0) + " m";
    }
    if (!stalled.empty()) {
        Fail(nullptr,
            "checkpoint placement at a spacing of " + stalled
                + " had to jump past a reserved stretch twice the spacing long; it does not end by the plain rule");
    }
}

void BuiltTrackChecks::CheckHeight()
{
    const float limit = _track.FinishPosition().y - Cars::Core::CarRaceFlow::FallLoseHeight;
    for (const Placed& part : _parts) {
        if (!part.Road)
            continue;
        const double length = part.Road->Length();
        // At least two steps, so even a very short road is probed at its start, middle and end. A
        // road of 10.2 m gets 11 steps and 12 probes about 0.93 m apart.
        const int steps = std::max(2, static_cast<int>(std::ceil(length / HeightStep)));
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const float y = part.Road->EvaluatePosition(t).y;
            if (y < limit) {
                // t is a spline parameter, so the length from 0 to t turns it into metres for the
                // message.
                Fail(&part,
                    "its road " + Fixed(part.Road->Length(0.0, t)) + " m in lies "
                        + Fixed(_track.FinishPosition().y - y) + " m below the finish, where a car has lost ("
                        + Fixed(Cars::Core::CarRaceFlow::FallLoseHeight) + " m)");
                break;
            }
        }
    }
}

// Gathers the reserved stretches of the parts, merges those that meet, and fails each merged
// stretch that is too long. Merging comes first because short stretches on neighbouring parts can
// add up to a long one.
void BuiltTrackChecks::CheckReserved()
{
    struct Stretch {
        PathSegment Segment;
        int FirstPart;
        int LastPart;
    };
    std::vector<Stretch> stretches;
    for (const Placed& part : _parts) {
        const auto* path = part.Object->GetComponent<PartPath>();
        if (!path)
            continue;
        for (const PathSegment& reserved : path->SubSegments()) {
            // Reserved segments are stored relative to their part; they must be on the track's own
            // scale before stretches of different parts can be compared.
            const PathSegment onTrack{
                path->Segment().LocalToWorld(reserved.Begin), path->Segment().LocalToWorld(reserved.End)};
            stretches.push_back({onTrack, part.Planned->Index, part.Planned->Index});
        }
    }
    // Sorted by beginning, a stretch can meet just the last merged one, so a single pass is
    // enough.
    std::sort(stretches.begin(), stretches.end(),
        [](const Stretch& a, const Stretch& b) { return a.Segment.Begin < b.Segment.Begin; });
    std::vector<Stretch> merged;
    for (const Stretch& stretch : stretches) {
        // Touching counts as meeting: after 10 to 25 m, a stretch beginning at 25 m is joined to
        // it.
        if (!merged.empty() && stretch.Segment.Begin <= merged.back().Segment.End) {
            merged.back().Segment.Join(stretch.Segment);
            merged.back().LastPart = std::max(merged.back().LastPart, stretch.LastPart);
        } else {
            merged.push_back(stretch);
        }
    }
    const float stall = 2.0f * TrackValidator::ClosestCheckpointSpacing;
    for (const Stretch& stretch : merged) {
        const float length = stretch.Segment.End - stretch.Segment.Begin;
        // A stretch of exactly this length already fails.
        if (length < stall)
            continue;
        std::string parts = "part " + std::to_string(stretch.FirstPart);
        if (stretch.LastPart != stretch.FirstPart)
            parts = "parts " + std::to_string(stretch.FirstPart) + " to " + std::to_string(stretch.LastPart);
        Fail(nullptr,
            "a reserved stretch of " + Fixed(length) + " m (" + Fixed(stretch.Segment.Begin) + " to "
                + Fixed(stretch.Segment.End) + " m, " + parts + ") stalls checkpoint placement; merged stretches "
                + "must stay under " + Fixed(stall) + " m");
    }
}

void BuiltTrackChecks::CheckGround()
{
    const Engine::LayerMask ground = TrackLayers::RoadMask();
    for (const Placed& part : _parts) {
        if (!part.Road)
            continue;
        const double length = part.Road->Length();
        // The margin below divides by the length.
        if (length <= 0.0)
            continue;
        // Gaps are given as fractions of the road, so the margin is converted too. On a 30 m road
        // 0.75 m is 0.025, and a gap from 0.4 to 0.5 excuses probes between 0.375 and 0.525.
        const double margin = GapMargin / length;
        std::vector<RoadGap> gaps;
        for (const RoadGap& gap : part.Planned->Template->Data().Gaps) {
            // An invalid gap excuses nothing; the road must be there.
            if (gap.IsValid())
                gaps.push_back(gap);
        }
        const int steps = std::max(2, static_cast<int>(std::ceil(length / GroundStep)));
        int misses = 0;
        double firstMiss = 0.0;
        for (int i = 0; i < steps; ++i) {
            // Mid-points: the ends of a road are the next part's to carry.
            const double t = (static_cast<double>(i) + 0.5) / steps;
            const bool inGap = std::any_of(gaps.begin(), gaps.end(),
                [&](const RoadGap& gap) { return t > gap.From - margin && t < gap.To + margin; });
            if (inGap)
                continue;
            const Vector3 at = part.Road->EvaluatePosition(t);
            // The ray starts above the centre line so that a surface level with the line is still
            // below its origin. The mask limits hits to the road layers, so other colliders do not
            // count as ground.
            const auto hit = _physics.Raycast(at + Vector3(0.0f, TrackValidator::GroundRayLift, 0.0f), Vector3::Down(),
                TrackValidator::GroundRayLength, ground);
            if (!hit) {
                // Just the first miss is located and the others are counted, so a part with four
                // misses gives one line ending in 3 more points.
                if (misses++ == 0)
                    firstMiss = part.Road->Length(0.0, t);
            }
        }
        if (misses > 0) {
            Fail(&part,
                "no road under the centre line " + Fixed(firstMiss) + " m in"
                    + (misses > 1 ? " (and at " + std::to_string(misses - 1) + " more points)" : std::string())
                    + ", outside its gaps");
        }
    }
}

} // namespace CodeBase::Tools
