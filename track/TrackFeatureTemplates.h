#pragma once

#include <memory>
#include <string>

#include "engine/scene/Template.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// The track's own feature templates, made in code (their shapes are a few
// boxes and discs, simplest kept beside the components they carry):
//
//   Coin          tag "coin", a sphere trigger, TrackCoin; child Model (the disc)
//   Checkpoint    Checkpoint, PropertyBlockColor; children Line (the bar) and
//                 Trigger (box trigger, PlayerCarEnterObserver)
//   Cone          a traffic cone, solid
//   DriftZone     DriftZone, DriftZoneMesh on a SplineBlockGenerator strip
//                 (material "DriftZone", shader "Skyport/FillStrip"), optional
//                 DriftZoneRoadLayer, DriftZoneFx; child Enter (box trigger,
//                 ZoneEnterObserver)
//   DriftZoneGate DriftZoneGate, PropertyBlockColor; children Line and Trigger
class TrackFeatureTemplates {
public:
    struct ZoneLook {
        float BlockLength = 0.0f; // metres per strip block; 0: the older count
        bool RoadLayer = true; // lie on the road's facets
        float Lift = 0.03f; // metres, with RoadLayer
        float SliceLength = 1.0f; // metres, with RoadLayer
        bool Celebrate = true;
    };

    static std::shared_ptr<const Engine::Template> Coin();
    static std::shared_ptr<const Engine::Template> Checkpoint();
    static std::shared_ptr<const Engine::Template> Cone();
    // services may be null (a zone that celebrates silently); they must outlive the zones.
    static std::shared_ptr<const Engine::Template> DriftZone(ZoneLook look, const TrackFeatureServices* services);

    // The trees themselves, for builders that make them inside another
    // template's instantiation.
    static Engine::Object& BuildDriftZone(
        Engine::World& world, Engine::Object* parent, const ZoneLook& look, const TrackFeatureServices* services);
    static Engine::Object& BuildDriftZoneGate(
        Engine::World& world, Engine::Object* parent, const TrackFeatureServices* services);
};

} // namespace CodeBase::Logic::Track
