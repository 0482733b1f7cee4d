/*
 * Lays a row of coins along the outer side of a bend and marks that stretch of the part's path as
 * taken. CheckFits tests a road and its spawns against the window a run needs, which Create does
 * not test again. Road, coin template, path and spawn distances must be set before Create, which
 * reads them once. Create picks a spawn, compares the points around it to find the side, shifts
 * the start and then steps along the spline parameter to place the coins.
 */
#include "track/RacePartCoins.h"

#include <cmath>
#include <string>

#include "engine/base/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "track/PartPath.h"
#include "track/TrackCoin.h"

namespace CodeBase::Logic::Track {

namespace {

constexpr float LoopStart = 0.155f; // share of a loop part where its coins begin
constexpr float LoopLength = 0.495f; // share of a loop part its coins span
constexpr float MinDirection = 0.00001f;

Engine::Vector3 Flat(const Engine::Vector3& v)
{
    return Engine::Vector3(v.x, 0.0f, v.z);
}

Engine::Vector3 NormalizedOrZero(const Engine::Vector3& v)
{
    // Points that coincide give a length near zero; returning zero avoids dividing by it.
    const float length = v.Magnitude();
    return length > MinDirection ? v / length : Engine::Vector3::Zero();
}

// -1 (left) on a bend to the right or a straight road, +1 on a bend to the
// left: the coins go to the outside of the bend.
float SideOf(const Engine::Vector3& before, const Engine::Vector3& at, const Engine::Vector3& after)
{
    // Both directions start at `before`, so the second lies on the side of the first to which the
    // road turns. Heights are dropped beforehand, so that a slope does not count as a bend.
    const Engine::Vector3 a = NormalizedOrZero(Flat(at) - Flat(before));
    const Engine::Vector3 b = NormalizedOrZero(Flat(after) - Flat(before));
    return Engine::SignedAngleAboutUp(a, b) >= 0.0f ? -1.0f : 1.0f;
}

Engine::Vector3 LocalPointOf(const Engine::Spline& spline, double t)
{
    const Engine::Object* object = spline.GetObject();
    const Engine::Vector3 world = spline.EvaluatePosition(t);
    // Authored control points are in the spline's own space, so sampled points are brought there
    // too and SideOf gets one kind of input from either branch of Create.
    return object ? object->GetTransform().InverseTransformPoint(world) : world;
}

// The parameter window a run started at `t` needs: the start shift before it,
// five coins after.
bool WindowFits(double t)
{
    const double first = t + RacePartCoins::StartShiftMin;
    // The last coin sits at most -0.01 + 4 * 0.018 = 0.062 past the spawn, and the first at most
    // 0.045 before it, so spawns from about 0.045 to 0.938 fit.
    const double last = t + RacePartCoins::StartShiftMax + (RacePartCoins::CoinsCount - 1) * RacePartCoins::CoinStep;
    return first >= 0.0 && last <= 1.0;
}

} // namespace

void RacePartCoins::SetRoadSpline(Engine::Spline* spline)
{
    _spline = Engine::MakeHandle(spline);
}

void RacePartCoins::SetPartPath(PartPath* path)
{
    _path = Engine::MakeHandle(path);
}

std::optional<std::string> RacePartCoins::CheckFits(
    const Engine::Spline& road, const std::vector<float>& spawnDistances)
{
    const double length = road.Length();
    if (spawnDistances.empty()) {
        if (road.PointCount() < MinControlPoints)
            return "the road has " + std::to_string(road.PointCount())
                + " control points, too few for a coin run (at least " + std::to_string(MinControlPoints) + ")";
        // Create may draw any of these control points later, so one that fails is enough to refuse
        // the road.
        for (int k = 2; k <= road.PointCount() - 2; ++k) {
            if (!WindowFits(road.GetPointPercent(k)))
                return "the road is too short for a coin run at control point " + std::to_string(k);
        }
        return std::nullopt;
    }
    for (float d : spawnDistances) {
        // The finite test comes first because NaN would pass both range comparisons. The margins
        // keep Create's probes at d - 10 and d + 10 on the road: 100 m of road takes spawns from
        // 10 to 90 m, and less than 20 m takes none.
        if (!std::isfinite(d) || d < SideProbe || d > length - SideProbe || !WindowFits(road.Travel(0.0, d)))
            return Engine::Format(
                "spawn {0} m: a coin run there does not fit on the road ({1} m long)", d, static_cast<int>(length));
    }
    return std::nullopt;
}

RacePartCoins& RacePartCoins::SetPrefab(std::shared_ptr<const Engine::Template> coin)
{
    _coin = std::move(coin);
    return *this;
}

void RacePartCoins::Create(Engine::Random& random, float difficulty)
{
    // Leaving here, before any draw, keeps the random sequence untouched for whatever uses it
    // next.
    const Engine::Spline* spline = _spline.Get();
    if (!spline || !_coin)
        return;
    Engine::Object* container = GetWorld().CreateObject(ContainerName, GetObject());
    container->GetTransform().SetPosition(Engine::Vector3::Zero());
    _container = container->GetHandle();

    // The spawn and its neighbours, in the spline's own space.
    double spawn = 0.0;
    Engine::Vector3 before;
    Engine::Vector3 at;
    Engine::Vector3 after;
    if (!_spawnDistances.empty()) {
        const int pick = random.Range(0, static_cast<int>(_spawnDistances.size()));
        const double d = _spawnDistances[static_cast<std::size_t>(pick)];
        spawn = spline->Travel(0.0, d);
        before = LocalPointOf(*spline, spline->Travel(0.0, d - SideProbe));
        at = LocalPointOf(*spline, spawn);
        after = LocalPointOf(*spline, spline->Travel(0.0, d + SideProbe));
    } else {
        const int count = spline->PointCount();
        if (count < MinControlPoints)
            return; // refused when the part was read
        // The upper bound is exclusive: with 6 points k is 2, 3 or 4, so k + 1 is at most the last
        // index, 5. The range must match the loop in CheckFits.
        const int k = random.Range(2, count - 1);
        spawn = spline->GetPointPercent(k);
        before = spline->GetPoint(k - 1).position;
        at = spline->GetPoint(k).position;
        after = spline->GetPoint(k + 1).position;
    }
    const float side = SideOf(before, at, after);
    // Harder tracks push the coins further out: difficulty 0.5 gives 0.5 * 2.4 + 2.8 = 4 m from
    // the centre.
    const float offset = difficulty * SideDistancePerDifficulty + BaseSideDistance;
    _startPercent = spawn + random.Range(StartShiftMin, StartShiftMax);

    for (int i = 0; i < CoinsCount; ++i) {
        const Engine::SplineSample sample = spline->Evaluate(_startPercent + i * CoinStep);
        Engine::Object* coin = GetWorld().Instantiate(*_coin, container);
        const Engine::Vector3 position
            = sample.position + sample.right * (side * offset) + Engine::Vector3(0.0f, Lift, 0.0f);
        // Each coin faces outward, away from the road's centre, whichever side the run is on.
        coin->GetTransform().SetPositionAndRotation(
            position, Engine::Quaternion::LookRotation(sample.right * side, Engine::Vector3::Up()));
        coin->GetTransform().SetLocalScale(Engine::Vector3::One() * TrackCoin::Scale);
    }

    if (PartPath* path = _path.Get()) {
        if (_loop) {
            path->AddNormalizedSubSegment(LoopStart - ReserveMargin, LoopStart + LoopLength + ReserveMargin);
        } else {
            const float start = static_cast<float>(_startPercent);
            // A start of 0.47 puts the last coin at 0.542 and reserves 0.41 to 0.63.
            path->AddNormalizedSubSegment(start - ReserveMargin, start + ReservedRun + ReserveMargin);
        }
    }
}

} // namespace CodeBase::Logic::Track
