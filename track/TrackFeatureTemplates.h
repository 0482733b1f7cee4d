#pragma once

#include <memory>
#include <string>

#include "engine/scene/Template.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// The drift zones' templates, made in code beside the components they carry
// (the coin, checkpoint and cone are data templates, read by
// TrackFeatureServices::WithTemplates):
//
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
