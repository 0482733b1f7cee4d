/*
 * Gives tests a world in which parts written as JSON strings can be built into a track beside
 * parts from the library. A test calls Define for its parts, then Build, which fills the plan and
 * runs a builder whose part source looks in the inline templates first. PartsOf then lists what
 * was placed.
 */
#pragma once

// A track world whose part library builds the look-and-feel slots, with
// parts defined in the test as JSON.

#include <map>
#include <memory>
#include <string>

#include "track/TrackFeatureSlots.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackTesting.h"

namespace CodeBase::Logic::Track::Testing {

class FeatureWorldTest : public TrackWorldTest {
protected:
    // Runs after the members are constructed but before any test body, so the slots are registered
    // by the time Define parses a part.
    FeatureWorldTest() { TrackFeatureSlots::RegisterAll(features); }

    // The text is parsed at once, and defining the same path again replaces the earlier template.
    void Define(const std::string& path, const std::string& json) { _inline[path] = library.Parse(path, json); }

    TrackBuilder::PartSource Source()
    {
        // The function captures the fixture itself, so it sees parts defined after it was made and
        // must not be called once the fixture is gone.
        return [this](const std::string& path) -> std::shared_ptr<const Engine::Template> {
            if (auto it = _inline.find(path); it != _inline.end())
                return it->second;
            return library.Load(path);
        };
    }

    // Assembles a track of the given parts (level 1, width imposed).
    TrackBuilder Build(std::vector<std::string> parts, float width = 20.0f, bool borders = false)
    {
        // The plan belongs to the fixture, so a second Build overwrites the parts, width and
        // borders of the first.
        plan.Parts = std::move(parts);
        plan.Width = width;
        plan.Borders = borders;
        TrackBuilder builder(plan, Source());
        builder.CreateContainer(world, nullptr).DefineOptionsFor(1).AddParts();
        return builder;
    }

    // The placed parts in order.
    static std::vector<Engine::Object*> PartsOf(const TrackBuilder& builder)
    {
        std::vector<Engine::Object*> parts;
        // Takes the container's direct children only; objects nested inside a part are not listed.
        for (Engine::Transform* child : builder.Container()->GetTransform().Children())
            parts.push_back(&child->GetObject());
        return parts;
    }

    // A straight race part `length` metres long with extra slots (JSON members).
    static std::string Straight(float length, const std::string& slots = {}, int blocks = 0)
    {
        // The slots text goes in after a comma as bare members, such as "lamps": [], without outer
        // braces; when it is empty the comma is dropped too, which keeps the JSON valid.
        return R"({"kind": "race", "road": {"width": 20, "segments": [{"straight": )" + std::to_string(length)
            + R"(}], "surface": {"blockLength": 4, "channels": [{"name": "Road", "from": 0, "to": 1, "blocks": )"
            + std::to_string(blocks) + "}]}}" + (slots.empty() ? "" : ", " + slots) + "}";
    }

    // A location answered from three fields that the test sets. The level argument changes nothing
    // except in EnvironmentLevelFor, which hands it back.
    class BorderedLocation final : public ITrackLocation {
    public:
        std::vector<std::string> Parts;
        float Width = 20.0f;
        bool Borders = false;
        std::vector<std::string> ConfigurationFor(int) override { return Parts; }
        std::string Environment() override { return {}; }
        float MaxSpeedBoost() override { return 0.0f; }
        bool RivalSlowdownAllowed() override { return false; }
        bool SpeedDifficultyApplied() override { return false; }
        float PerformanceMultiplier() override { return 1.0f; }
        float RoadWithFor(int) override { return Width; }
        bool IsRoadWidthAppliedFor(int) override { return true; }
        int EnvironmentLevelFor(int level) override { return level; }
        bool IsPlatformBonus(int) override { return false; }
        bool IsBonus(int) override { return false; }
        bool IsRequiredCoinsFor(int) override { return false; }
        bool IsRequiredCheckpointsFor(int) override { return false; }
        bool IsRequiredBordersFor(int) override { return Borders; }
        int DriversNumberFor(int) override { return 1; }
    };

    TrackPartFeatures features;
    // Takes the address of features, so that member is declared first and is destroyed after the
    // library.
    TrackPartLibrary library{database, &features};
    BorderedLocation plan;

private:
    std::map<std::string, std::shared_ptr<const Engine::Template>> _inline;
};

} // namespace CodeBase::Logic::Track::Testing
