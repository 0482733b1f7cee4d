#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFwd.h"
#include "track/DriftZoneMesh.h"
#include "track/TrackFwd.h"
#include "track/TrackPoint.h"
#include "track/TrackTurn.h"

namespace CodeBase::Logic::Track {

// A stretch of one part's road that the player scores by drifting through
// it without a break. Only the player's car takes part, through its facade
// (IDriftZoneTransmitter); each zone gives one attempt per race.
//
//     zone.SetParams(turn, roadWidth);    // or the authored configuration's range
//     zone.Initialize();                  // disabled, strip built, Initialized raised
//     entry trigger -> zone.OnEnter(car)  // following: one update per physics step
//
// Each physics step while following: an airborne car, or a drift value below
// 0.03, exits. Otherwise the car's place on the spline (projected, minus
// 0.0015) gives u = (t - begin) / length: a jump of 0.2 or more is ignored as
// a mis-projection, a step back exits, anything else sets Progress. A car
// projected before the begin while Progress is above 0.3 has jumped back the
// other way: Progress keeps growing by the last step taken (unclamped). The
// strip's fill follows Progress and ZoneUpdating is raised (also after an exit
// in the same step: ZoneExited comes first). At Progress 1 the car's
// completion runs, then ZoneComplete, then the exit.
//
// The zone holds the car through a weak handle: a car destroyed mid-zone
// leaves a zone that does nothing.
class DriftZone : public Engine::Component {
public:
    static constexpr float DriftValueThreshold = 0.03f;
    static constexpr double ProjectionShift = 0.0015; // the projection runs a hair ahead
    static constexpr int ProjectionSubdivisions = 3;
    static constexpr float MisProjectionProgress = 0.3f;
    static constexpr float MaxStep = 0.2f; // a longer step is a mis-projection

    Engine::Event<> ZoneUpdating;
    Engine::Event<> ZoneComplete;
    Engine::Event<> ZoneExited;
    Engine::Event<> Initialized;

    // --- set-up ----------------------------------------------------------------------------
    DriftZone& SetParams(const TrackTurn& turn, float roadWidth);
    void SetRange(Engine::Spline* spline, double begin, double end, float roadWidth);
    void SetZoneMesh(DriftZoneMesh* mesh);
    // Disables the zone, builds its strip, raises Initialized.
    void Initialize();
    // Idle again: disabled, Progress 0, fill 0, the entry trigger armed.
    void ResetProgress();

    // --- the road ------------------------------------------------------------------------------
    TrackPoint GetTrackPoint(double value) const;
    TrackPoint GetBeginZoneTrackPoint() const { return GetTrackPoint(_begin); }
    TrackPoint GetEndZoneTrackPoint() const { return GetTrackPoint(_end); }
    Engine::Spline* Spline() const { return _spline.Get(); }
    double Begin() const { return _begin; }
    double End() const { return _end; }
    double Length() const { return _length; }
    float RoadWidth() const { return _roadWidth; }

    // --- following ---------------------------------------------------------------------------
    // The car's facade must be a component (the zone keeps a weak handle to it).
    void OnEnter(IDriftZoneTransmitter& transmitter);
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }
    bool IsFollowing() const;
    float Progress() const { return _progress; }
    void SetProgress(float progress) { _progress = progress; }
    double ProgressStep() const { return _progressStep; }

    void FixedUpdate() override;

private:
    void Exit();
    IDriftZoneTransmitter* Transmitter() const;

    Engine::Handle<Engine::Spline> _spline;
    double _begin = 0.0;
    double _end = 1.0;
    double _length = 1.0;
    float _roadWidth = 0.0f;
    float _progress = 0.0f;
    double _progressStep = 0.0;
    Engine::Handle<Engine::Component> _transmitterHolder;
    IDriftZoneTransmitter* _transmitter = nullptr;
    Engine::Handle<DriftZoneMesh> _zoneMesh;
};

} // namespace CodeBase::Logic::Track
