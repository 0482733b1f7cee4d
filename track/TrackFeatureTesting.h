#pragma once

// Synthetic parts for the race-feature tests: roads laid from straights and
// arcs, waypoint chains placed by hand, the game's coin, checkpoint and cone
// read from data/, a scripted player-car facade and a message board that
// writes down what it was asked to show.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "track/IDriftZoneTransmitter.h"
#include "track/ITrackMessages.h"
#include "track/ITrackScoreKeeper.h"
#include "track/PartPath.h"
#include "track/PartWaypoints.h"
#include "track/RoadCourse.h"
#include "track/TrackComponents.h"
#include "track/TrackPath.h"

namespace CodeBase::Logic::Track::Testing {

inline RoadCourseStep Straight(float metres)
{
    RoadCourseStep step;
    step.Length = metres;
    return step;
}

inline RoadCourseStep Arc(float radius, float degrees)
{
    RoadCourseStep step;
    step.Kind = RoadCourseStep::Shape::Arc;
    step.Radius = radius;
    step.Angle = degrees;
    return step;
}

// A part root with a road (child "Road": Spline) and a PartPath, at `at`.
inline PartPath& MakeRoadPart(Engine::World& world, const std::string& name, const std::vector<RoadCourseStep>& steps,
    const Engine::Vector3& at = Engine::Vector3::Zero(), float pointSpacing = RoadCourse::DefaultPointSpacing)
{
    Engine::Object* root = world.CreateObject(name);
    root->GetTransform().SetPosition(at);
    Engine::Object* road = world.CreateObject("Road", root);
    auto& spline = road->AddComponent<Engine::Spline>();
    spline.SetPoints(RoadCourse::Expand(steps, pointSpacing).Points);
    spline.Rebuild();
    auto& path = root->AddComponent<PartPath>();
    path.SetRoadSpline(&spline);
    return path;
}

// The template library the game reads data/'s templates through, knowing the
// track's components; read once for all tests, it outlives every template it
// gives out.
inline Engine::TemplateLibrary& ShippedTemplates()
{
    struct Shipped {
        Shipped() { RegisterTrackComponents(registry); }
        Engine::AssetDatabase database{SKYPORT_DATA_DIR};
        Engine::ComponentRegistry registry;
        Engine::TemplateLibrary templates{database, registry};
    };
    static Shipped shipped;
    return shipped.templates;
}

// The game's own templates: "Track/Coin", "Track/Checkpoint", "Track/Cone".
inline std::shared_ptr<const Engine::Template> ShippedTemplate(const char* path)
{
    return ShippedTemplates().Load(path);
}

// Lays part paths end to end as the track path builder does.
inline TrackPath MakeTrackPath(const std::vector<PartPath*>& parts)
{
    return TrackPathBuilder(parts, parts.empty() ? Engine::Vector3::Zero() : parts.front()->GetPositionAt(0.0f))
        .Build();
}

// Waypoint objects under `part` at the given world positions, each facing
// `forward`, with the authored overrides.
inline void AddWaypoints(Engine::World& world, Engine::Object& part, const std::vector<Engine::Vector3>& positions,
    PartWaypointsData data = {}, const Engine::Vector3& forward = Engine::Vector3::Forward())
{
    Engine::Object* holder = world.CreateObject("Waypoints", &part);
    std::vector<Engine::Handle<Engine::Object>> points;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Engine::Object* point = world.CreateObject("Point " + std::to_string(i + 1), holder);
        point->GetTransform().SetPositionAndRotation(positions[i], Engine::Quaternion::LookRotation(forward));
        points.push_back(point->GetHandle());
    }
    holder->AddComponent<PartWaypoints>().Set(std::move(data), std::move(points));
}

// The player's car facade, driven by the test.
class ScriptedTransmitter : public Engine::Component, public IDriftZoneTransmitter {
public:
    bool Airborne = false;
    float Drift = 0.5f;
    Engine::Vector3 At{0.0f, 0.0f, 0.0f};
    std::vector<std::string>* Journal = nullptr;
    int Completions = 0;

    bool NotGrounded() const override { return Airborne; }
    float DriftValue() const override { return Drift; }
    Engine::Vector3 Position() const override { return At; }
    void OnDriftZoneComplete() override
    {
        ++Completions;
        if (Journal)
            Journal->push_back("car completion");
    }
};

class RecordingMessages final : public ITrackMessages {
public:
    struct Shown {
        std::string Key;
        Engine::Color Color;
        float Duration;
        float Scale;
        float Delay;
    };
    std::vector<Shown> Messages;

    void ShowLocalizedUIMessage(std::string_view key, const Engine::Color& color, TrackMessagePlacement, float duration,
        float targetScale, float delay) override
    {
        Messages.push_back(Shown{std::string(key), color, duration, targetScale, delay});
    }
};

class FixedDifficulty final : public ITrackScoreKeeper {
public:
    explicit FixedDifficulty(float difficulty)
        : Value(difficulty)
    {
    }
    void SetPlatformBonusTrack(bool) override { }
    float GlobalDifficulty() const override { return Value; }
    float Value;
};

} // namespace CodeBase::Logic::Track::Testing
