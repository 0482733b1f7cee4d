// Many seeded headless races of both locations in one process, counting the
// live objects of each kind (objects, components by type, rigid bodies, sound
// sources and voices, tweens, UI elements, glyph-atlas pages) after every race.
//
// Everything outside the race world (managers, cameras, the UI, the fonts)
// must be back exactly where it was after the first race, but for what the
// game makes on first use and keeps. The race world is torn down and built
// again for every race, with other rivals in other cars, so its counts move
// from race to race; they must stay within what the first races held and
// must not drift upwards. The races run on the development test track, so
// every race is built from the same parts.
//
// CTest runs SKYPORT_SOAK_RACES races (50 by default, 6 in the sanitized
// build); bench/soak runs 1,000 and prints the figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include <cxxabi.h>
#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/base/RemoveAtExit.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComposition.h"
#include "game/RaceTestDriver.h"
#include "game/testing/TestTrackData.h"

namespace {

namespace fs = std::filesystem;
using CodeBase::Infrastructure::GameComposition;
using CodeBase::Infrastructure::GameSetup;
using CodeBase::Infrastructure::RaceTestDriver;

// One count per kind; components are counted per type as well.
using Counters = std::map<std::string, long>;

std::string TypeName(const Engine::Component& component)
{
    int status = 0;
    const char* mangled = typeid(component).name();
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : mangled;
}

// The race world: the track and the cars of the current race, under Managers.
Engine::Transform* RaceWorld(Engine::World& world)
{
    for (Engine::Object* root : world.RootObjects())
        if (root->Name() == "Managers")
            for (Engine::Transform* child : root->GetTransform().Children())
                if (child->GetObject().Name() == "World")
                    return child;
    return nullptr;
}

// Every object under transform but those under skip.
void Count(const Engine::Transform& transform, const Engine::Transform* skip, Counters& counters)
{
    if (&transform == skip)
        return;
    const Engine::Object& object = transform.GetObject();
    ++counters["objects"];
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Engine::Component* component = object.GetComponentAt(i);
        ++counters["components"];
        ++counters["component " + TypeName(*component)];
        if (dynamic_cast<const Engine::Rigidbody*>(component) != nullptr)
            ++counters["rigid bodies"];
        if (dynamic_cast<const Engine::AudioSource*>(component) != nullptr)
            ++counters["sounds"];
        if (dynamic_cast<const Engine::RectTransform*>(component) != nullptr)
            ++counters["UI elements"];
    }
    for (const Engine::Transform* child : transform.Children())
        Count(*child, skip, counters);
}

struct Snapshot {
    Counters steady; // outside the race world: must come back exactly
    Counters race; // the race world and what plays in it: bounded, no drift
};

Snapshot Take(Engine::World& world)
{
    Snapshot snapshot;
    Engine::Transform* race = RaceWorld(world);
    for (Engine::Object* root : world.RootObjects())
        Count(root->GetTransform(), race, snapshot.steady);
    if (race != nullptr)
        Count(*race, nullptr, snapshot.race);
    snapshot.steady["objects held (with pending destruction)"]
        = static_cast<long>(world.ObjectCount()) - (race ? snapshot.race["objects"] : 0);
    const Engine::PhysicsCounters& physics = Engine::PhysicsWorld::Get(world).Counters();
    snapshot.steady["physics bodies"] = physics.bodies; // one per car, five cars every race
    snapshot.race["physics static colliders"] = physics.staticColliders;
    snapshot.race["physics triggers"] = physics.triggers;
    snapshot.race["tweens"] = Engine::TweenManager::For(world).ActiveCount();
    if (const Engine::AudioSystem* audio = Engine::AudioSubsystem::Find(world))
        snapshot.race["sound voices"] = audio->ActiveVoiceCount();
    if (const auto& font = Engine::UiSystem::Of(world).DefaultFont())
        snapshot.steady["glyph-atlas pages"] = font->Atlas().PageCount();
    return snapshot;
}

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

int SoakRaces()
{
    const char* races = std::getenv("SKYPORT_SOAK_RACES");
    const int n = races != nullptr ? std::atoi(races) : 0;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitized game is ten times slower; a few races in each location
    // show what the sanitizers have to say, the plain build does the counting.
    return n >= 2 ? n : 6;
#else
    return n >= 2 ? n : 50;
#endif
}

std::string Differences(const Counters& baseline, const Counters& now)
{
    std::ostringstream text;
    Counters all = baseline;
    all.insert(now.begin(), now.end());
    for (const auto& [kind, ignored] : all) {
        const long before = baseline.count(kind) ? baseline.at(kind) : 0;
        const long after = now.count(kind) ? now.at(kind) : 0;
        if (before != after)
            text << "  " << kind << ": " << before << " -> " << after << "\n";
    }
    return text.str();
}

// Whether what moved outside the race world is only things the game makes on
// first use and keeps (the replay's steering-wheel actor, added the first time
// a race is recorded): component types the baseline did not have. Anything
// that then keeps growing still moves the next race's counts.
bool OnlyFirstUses(const Counters& baseline, const Counters& now)
{
    bool appeared = false;
    for (const auto& [kind, count] : now) {
        const long before = baseline.count(kind) ? baseline.at(kind) : 0;
        if (kind.rfind("component ", 0) != 0 || count == before)
            continue;
        if (before != 0)
            return false;
        appeared = true;
    }
    for (const auto& [kind, count] : baseline)
        if (kind.rfind("component ", 0) == 0 && (now.count(kind) == 0 || now.at(kind) == 0))
            return false;
    return appeared;
}

struct Phase {
    int location; // 1: the sky city, 2: the port
    int races;
};

} // namespace

// How far the race world may move: above the most the first races held by a
// tenth (other rivals, other cars) plus two for the smallest counts, and its
// average over the last fifth of the races no more than 5 % above the first
// fifth's.
struct RaceBounds {
    Counters ceiling;
    std::map<std::string, double> firstSum, lastSum;
    int firstRaces = 0, lastRaces = 0;
};

std::string Check(const RaceBounds& bounds, const Counters& race)
{
    std::ostringstream text;
    for (const auto& [kind, count] : race) {
        // Which components a race holds depends on its rivals' vehicles (a bike
        // has a rider); the totals are what must stay in bounds.
        if (kind.rfind("component ", 0) == 0)
            continue;
        const long most = bounds.ceiling.count(kind) ? bounds.ceiling.at(kind) : 0;
        if (count > most + most / 10 + 2)
            text << "  " << kind << ": " << count << ", the first races held at most " << most << "\n";
    }
    return text.str();
}

TEST(Soak, EveryRaceOfBothLocationsLeavesTheLiveCountersAtTheirBaseline)
{
    const int races = SoakRaces();
    const fs::path data = fs::temp_directory_path() / ("skyport-soak-" + std::to_string(::getpid()));
    CodeBase::Testing::WriteTestTrackData(SKYPORT_DATA_DIR, data, 5);
    Engine::RemoveAtExit(data);

    int raced = 0;
    Snapshot last;
    std::ostringstream memory;
    for (const Phase phase : {Phase{1, races / 2}, Phase{2, races - races / 2}}) {
        GameSetup setup;
        setup.dataDir = data;
        auto preferences = std::make_unique<Engine::MemoryPreferenceStore>();
        const std::string location = std::to_string(phase.location);
        preferences->SetString("progress",
            "{\"LevelId\":5,\"Location\":{\"Current\":" + location + ",\"All\":[{\"Type\":" + location
                + ",\"Level\":5}]}}");
        setup.preferences = std::move(preferences);
        setup.audio.openDevice = false;
        setup.seed = 1000 + phase.location;
        GameComposition game(std::move(setup));
        ASSERT_TRUE(game.Boot());
        // One race more than counted: a driver that is done stops setting the
        // next race up, and the last counted race must end like the others.
        RaceTestDriver driver(game.World(), {.autopilot = true, .races = phase.races + 1, .report = {}});

        const int window = std::max(1, phase.races / 5);
        long residentAfterWindow = 0;
        Counters baseline;
        RaceBounds bounds;
        int seen = 0;
        constexpr int SettleFrames = 10;
        int settle = 0;
        constexpr int FramesPerRaceLimit = 60 * 60 * 5;
        for (int frame = 0; frame < FramesPerRaceLimit * (phase.races + 1) && seen < phase.races; ++frame) {
            game.Frame(Engine::Time::HeadlessFrameSeconds);
            driver.Update();
            // The result screens' own objects (the replay control) go when the
            // game loop takes over, a few frames after the result line, so a
            // race is counted that many frames after it completed.
            if (settle == 0 && driver.CompletedRaces() != seen)
                settle = SettleFrames;
            if (settle == 0 || --settle > 0)
                continue;
            seen = driver.CompletedRaces();
            ++raced;
            const Snapshot now = Take(game.World());
            if (seen == 1 || OnlyFirstUses(baseline, now.steady))
                baseline = now.steady;
            ASSERT_EQ(Differences(baseline, now.steady), "")
                << "location " << phase.location << ", race " << seen << " (" << raced
                << " in all): outside the race world the counters are away from their baseline after the first race";
            if (seen <= std::max(window, 10)) {
                for (const auto& [kind, count] : now.race)
                    bounds.ceiling[kind] = std::max(bounds.ceiling[kind], count);
            } else {
                ASSERT_EQ(Check(bounds, now.race), "")
                    << "location " << phase.location << ", race " << seen << ": the race world holds more than before";
            }
            if (seen <= window) {
                ++bounds.firstRaces;
                for (const auto& [kind, count] : now.race)
                    bounds.firstSum[kind] += static_cast<double>(count);
            }
            if (seen > phase.races - window) {
                ++bounds.lastRaces;
                for (const auto& [kind, count] : now.race)
                    bounds.lastSum[kind] += static_cast<double>(count);
            }
            // Memory is measured from the end of the first fifth: until then
            // the process is still warming up (caches fill, the heap settles).
            if (seen == window)
                residentAfterWindow = ResidentKiB();
            last = now;
        }
        ASSERT_EQ(seen, phase.races) << "location " << phase.location << ": only " << seen << " of " << phase.races
                                     << " races completed";
        const long residentAtEnd = ResidentKiB();
        memory << "soak: location " << phase.location << ", resident memory after race " << window << ": "
               << residentAfterWindow << " KiB, after race " << phase.races << ": " << residentAtEnd << " KiB ("
               << 100.0 * static_cast<double>(residentAtEnd - residentAfterWindow)
                / static_cast<double>(residentAfterWindow)
               << " %)\n";
        // Memory over a long soak is the bench's figure; the test catches
        // growth no allocator explains.
        if (phase.races >= 100) {
            EXPECT_LE(residentAtEnd, residentAfterWindow * 105 / 100)
                << "location " << phase.location << ": the process grew more than 5 % over the soak";
        }
        for (const auto& [kind, sum] : bounds.lastSum) {
            if (kind.rfind("component ", 0) == 0)
                continue;
            const double first = bounds.firstSum[kind] / bounds.firstRaces;
            const double lastMean = sum / bounds.lastRaces;
            EXPECT_LE(lastMean, first * 1.05 + 1.0)
                << "location " << phase.location << ": " << kind << " drifted upwards, " << first
                << " on average over the first " << bounds.firstRaces << " races, " << lastMean << " over the last "
                << bounds.lastRaces;
        }
    }
    fs::remove_all(data);

    std::cout << "soak: " << raced << " races\n"
              << memory.str() << "soak: counters after the last race, outside the race world:\n";
    for (const auto& [kind, count] : last.steady)
        if (kind.rfind("component ", 0) != 0)
            std::cout << "  " << kind << ": " << count << "\n";
    std::cout << "soak: in the race world:\n";
    for (const auto& [kind, count] : last.race)
        if (kind.rfind("component ", 0) != 0)
            std::cout << "  " << kind << ": " << count << "\n";
    std::cout << "  (routines are not counted: the engine's routine scheduler has no count of them)\n";
}
