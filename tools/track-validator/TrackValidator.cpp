/*
 * Builds the requested races and reports what is wrong with the track record, the plans, the part
 * templates and the finished tracks. Run reads the record, then each location's plan is checked
 * before its races, and each race is built in a world of its own and handed to BuiltTrackChecks. A
 * Context carries the template library, the known load problems and the build times from race to
 * race. Errors that the game code logs are caught by an ErrorCollector and turned into failures.
 * These and the tool's own findings go through Fail, whose list gives the count that Run returns.
 */
#include "tools/track-validator/TrackValidator.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#include "core/LocationProgress.h"
#include "core/RaceProgress.h"
#include "core/testing/InMemoryProgressService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/World.h"
#include "tools/track-validator/BuiltTrackChecks.h"
#include "track/SeaPortTrackLocation.h"
#include "track/SkyCityTrackLocation.h"
#include "track/TrackComponents.h"
#include "track/TrackFactory.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackFeatures.h"
#include "track/TrackLayers.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackPartLibrary.h"
#include "track/TrackStaticData.h"

namespace CodeBase::Tools {

using namespace Logic::Track;
using Data::LocationType;

namespace {

constexpr const char* TrackRecordPath = "StaticData/World/TrackStaticData";

// Collects the errors the game code logs while it lives, in place of the log.
class ErrorCollector {
public:
    // From here until destruction log messages arrive at Append, with this object as the user
    // pointer.
    ErrorCollector()
        : _previous(Engine::Log::ExchangeSink({&ErrorCollector::Append, this}))
    {
    }
    // Puts back the sink found at construction. Nested collectors must therefore end in reverse
    // order, as the one in Load does inside the one in CheckRace.
    ~ErrorCollector() { Engine::Log::ExchangeSink(_previous); }
    // The log holds this object's address, so a copy would receive nothing and would restore the
    // sink a second time.
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;

    // The errors collected since the last call.
    std::vector<std::string> Take() { return std::exchange(_errors, {}); }

private:
    static void Append(Engine::LogLevel level, std::string_view, std::string_view message, void* user)
    {
        // Messages of other levels are dropped while a collector lives. The text is copied because
        // the view need not outlast the call.
        if (level == Engine::LogLevel::Error)
            static_cast<ErrorCollector*>(user)->_errors.emplace_back(message);
    }
    std::vector<std::string> _errors;
    // Must stay below _errors: members are built in declaration order, and building this one
    // installs the sink that writes to _errors.
    Engine::Log::SinkSlot _previous;
};

std::string NameOf(LocationType location)
{
    const std::string_view name = Data::ToString(location);
    // A location without a name is shown by its number, so its failures can still be told apart.
    return name.empty() ? std::to_string(static_cast<int>(location)) : std::string(name);
}

std::string_view KindName(TrackPartKind kind)
{
    switch (kind) {
    case TrackPartKind::Start: return "start";
    case TrackPartKind::Race: return "race";
    case TrackPartKind::Finish: return "finish";
    }
    // Reached for a value outside the enumeration.
    return "unknown";
}

std::string Milliseconds(double ms)
{
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(2);
    text << ms << " ms";
    return text.str();
}

// "1-30,50": runs of consecutive races as ranges.
std::string RangesOf(const std::vector<int>& races)
{
    std::string text;
    for (std::size_t i = 0; i < races.size();) {
        std::size_t j = i;
        // For 1, 2, 3, 5 the first run ends at index 2 and gives "1-3", then 5 stands alone:
        // "1-3,5". The order is kept as given, so unsorted races come out as separate entries.
        while (j + 1 < races.size() && races[j + 1] == races[j] + 1)
            ++j;
        if (!text.empty())
            text += ',';
        text += std::to_string(races[i]);
        if (j > i) {
            text += '-';
            text += std::to_string(races[j]);
        }
        i = j + 1;
    }
    return text;
}

// The components the parts' objects are made of.
Engine::ComponentRegistry TrackRegistry()
{
    Engine::ComponentRegistry registry;
    RegisterTrackComponents(registry);
    return registry;
}

} // namespace

// The parts are built as the game builds them: every feature slot's builder,
// the data's coin, checkpoint and cone templates, and the template
// reader for the parts' objects.
struct TrackValidator::Context {
    explicit Context(const std::filesystem::path& dataDir)
        : database(dataDir)
        , registry(TrackRegistry())
        , templates(database, registry)
        , services(TrackFeatureServices::WithTemplates(templates))
        , library(database, &features, &templates)
    {
        // The library already holds the address of the still empty features, so they must be
        // registered here, before the first Load. The race progress is set first because the
        // services are passed to that registration.
        services.RaceProgress = &raceProgress;
        TrackFeatures::RegisterAll(features, services);
    }

    // The template of a path, and why there is none.
    std::shared_ptr<const TrackPartTemplate> Load(const std::string& path, std::string& reason)
    {
        // A path that failed once is not read again, yet each race that uses it still gets the
        // reason.
        const auto known = problems.find(path);
        if (known != problems.end()) {
            reason = known->second;
            return nullptr;
        }
        std::shared_ptr<const TrackPartTemplate> part;
        std::vector<std::string> errors;
        {
            // A collector of its own keeps the load's errors out of the race's collector, where
            // they would be reported a second time. The block gives the sink back as soon as the
            // load is done.
            ErrorCollector collector;
            part = library.Load(path);
            errors = collector.Take();
        }
        if (part)
            return part;
        // Just the first logged error becomes the reason; a load that fails without a word gets
        // the general text.
        reason = errors.empty() ? std::string("the template cannot be loaded") : errors.front();
        problems[path] = reason;
        return nullptr;
    }

    // The order of these members matters: templates is built from database and registry, services
    // from templates, and library from database, features and templates.
    Engine::AssetDatabase database;
    Engine::ComponentRegistry registry;
    Engine::TemplateLibrary templates;
    Data::RaceProgress raceProgress;
    TrackFeatureServices services; // its generator is the race's own, set per race
    TrackPartFeatures features;
    TrackPartLibrary library;
    std::shared_ptr<TrackStaticData> record;
    std::map<LocationType, std::shared_ptr<ITrackLocation>> plans;
    std::map<std::string, std::string> problems; // path -> why it does not load

    int racesChecked = 0;
    std::vector<double> buildTimes; // ms
    // Below any real time, so the first build sets both this and slowestRace.
    double slowest = -1.0;
    std::string slowestRace;
};

TrackValidator::TrackValidator(TrackValidatorOptions options)
    : _options(std::move(options))
{
}

// Reads a list such as "1-3,5" into 1, 2, 3, 5, keeping order and duplicates. Empty text, an empty
// item, zero, a reversed range or stray characters make the whole text invalid, and nothing is
// returned in part.
std::optional<std::vector<int>> TrackValidator::ParseRaces(std::string_view text)
{
    auto number = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Parsing stops at the first character that is not a digit, so the end must be compared to
        // refuse "12x". An empty item or a number too large for int sets the error instead.
        if (error != std::errc() || end != digits.data() + digits.size() || value < 1)
            return std::nullopt;
        return value;
    };
    std::vector<int> races;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // After "1," the remaining text is empty and the loop would end as if the list were
        // complete. A leading or doubled comma needs no such test, since its empty item fails as a
        // number.
        if (comma != std::string_view::npos && text.empty())
            return std::nullopt; // a trailing comma
        const std::size_t dash = item.find('-');
        const std::optional<int> first = number(item.substr(0, dash));
        // Only the first dash splits the item, so "1-2-3" leaves "2-3" as the last number and is
        // refused.
        const std::optional<int> last = dash == std::string_view::npos ? first : number(item.substr(dash + 1));
        // The limit keeps a mistyped range from filling memory. Both numbers are at least 1 here,
        // so the subtraction cannot overflow.
        if (!first || !last || *last < *first || *last - *first > 100000)
            return std::nullopt;
        for (int race = *first; race <= *last; ++race)
            races.push_back(race);
    }
    if (races.empty())
        return std::nullopt;
    return races;
}

void TrackValidator::Fail(std::ostream& out, std::string line)
{
    // Printed before the move below, which leaves the line without its text.
    out << line << '\n';
    _failures.push_back(std::move(line));
}

// Returns the number of failures, so 0 means that nothing was found. The summary is printed even
// if the record could not be read.
int TrackValidator::Run(std::ostream& out)
{
    _failures.clear();
    Context context(_options.DataDir);
    {
        // The block ends this collector before any race is checked; CheckRace sets up its own.
        ErrorCollector collector;
        const std::optional<std::string> text = context.database.LoadText(TrackRecordPath);
        if (!text) {
            Fail(out,
                std::string("track record: nothing at ") + TrackRecordPath + " under " + _options.DataDir.string());
        } else {
            context.record = TrackStaticData::Parse(TrackRecordPath, *text);
            // Errors logged while parsing count as failures even when a usable record comes back.
            for (const std::string& error : collector.Take())
                Fail(out, "track record: " + error);
        }
    }
    if (context.record) {
        const auto served = context.record->GetLocations();
        if (context.record->VideoSetupTrack->IsActive || context.record->TestTrack->IsActive)
            Fail(out, "track record: a development track is active and replaces every location's plan");
        for (const LocationType location : _options.Locations) {
            const auto found = served.find(location);
            if (found == served.end() || !found->second) {
                Fail(out, NameOf(location) + ": the track record has no plan for it");
                continue;
            }
            // CheckLocation and CheckRace fetch the plan from this map, so it must be stored
            // first. The summary also names just the locations found here.
            context.plans[location] = found->second;
            CheckLocation(context, location, out);
        }
    }

    std::ostringstream summary;
    summary << "track-validator: " << context.racesChecked << " races checked";
    std::string locations;
    for (const LocationType location : _options.Locations) {
        if (context.plans.contains(location))
            locations += (locations.empty() ? "" : " and ") + NameOf(location);
    }
    if (!locations.empty())
        summary << " (" << locations << ", races " << RangesOf(_options.Races) << ")";
    summary << ", " << _failures.size() << (_failures.size() == 1 ? " failure" : " failures");
    if (!context.problems.empty())
        summary << " (" << context.problems.size() << " templates missing or broken)";
    if (!context.buildTimes.empty()) {
        // A copy, because nth_element reorders its input. It places just the middle element, which
        // is all a median needs; with an even count that is the upper of the two middle times, the
        // third smallest of four.
        std::vector<double> times = context.buildTimes;
        std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
        summary << "; median build " << Milliseconds(times[times.size() / 2]) << ", slowest "
                << Milliseconds(context.slowest) << " (" << context.slowestRace << ")";
    }
    out << summary.str() << '\n';
    return static_cast<int>(_failures.size());
}

// Checks the plan's part lists first, then each race. A list that is too short is reported but
// does not stop the races from being built.
void TrackValidator::CheckLocation(Context& context, LocationType location, std::ostream& out)
{
    // The plan must already be in the map and not null; Run sees to both.
    ITrackLocation& plan = *context.plans[location];
    const std::string name = NameOf(location);
    auto checkArray = [&](std::string_view array, std::size_t size, int minimum) {
        if (size < static_cast<std::size_t>(minimum)) {
            Fail(out,
                name + " plan: " + std::string(array) + " has " + std::to_string(size) + " templates, needs at least "
                    + std::to_string(minimum));
        }
    };
    auto checkEnds = [&](const std::string& start, const std::string& finish) {
        if (start.empty())
            Fail(out, name + " plan: no start part");
        if (finish.empty())
            Fail(out, name + " plan: no finish part");
    };
    // Each kind of plan keeps its parts in lists of its own, so the concrete type decides what is
    // counted. A plan of another type goes straight to its races.
    if (const auto* skyCity = dynamic_cast<const SkyCityTrackLocation*>(&plan)) {
        checkEnds(skyCity->StartPart, skyCity->FinishPart);
        for (const PartType type : AllPartTypes)
            checkArray(ToString(type), skyCity->PartsOf(type).size(), SkyCityTrackLocation::MinimumCountOf(type));
    } else if (const auto* port = dynamic_cast<const SeaPortTrackLocation*>(&plan)) {
        const TrackConfigGenerator& generator = port->Generator;
        checkEnds(generator.StartPart, generator.FinishPart);
        for (int difficulty = 0; difficulty <= TrackConfigGenerator::MaxDifficulty; ++difficulty) {
            // At least one template is asked for at each difficulty, even where the generator's
            // own minimum is 0.
            checkArray(TrackConfigGenerator::DifficultyName(difficulty), generator.PartsOf(difficulty).size(),
                std::max(TrackConfigGenerator::MinimumCountOf(difficulty), 1));
        }
    }
    for (const int race : _options.Races)
        CheckRace(context, location, race, out);
}

// Takes one race through its configuration, its templates, the build and the checks on the result.
// An exception from the plan or the build ends the race, while a template that fails to load is
// reported and the rest goes on.
void TrackValidator::CheckRace(Context& context, LocationType location, int race, std::ostream& out)
{
    ITrackLocation& plan = *context.plans[location];
    const std::string raceName = NameOf(location) + " race " + std::to_string(race);
    ++context.racesChecked;
    // Lives for the whole race and is emptied after each stage, so errors are reported with the
    // stage that logged them.
    ErrorCollector collector;

    if (const auto* port = dynamic_cast<const SeaPortTrackLocation*>(&plan);
        port && race > TrackConfigGenerator::LastBeginnerRace)
        out << port->Generator.GetForTest(race) << '\n';

    std::vector<std::string> configuration;
    try {
        configuration = plan.ConfigurationFor(race);
    } catch (const std::exception& error) {
        Fail(out, raceName + ": the plan gives no parts: " + error.what());
        return;
    }
    for (const std::string& error : collector.Take()) {
        // The plans name the race themselves.
        const std::string prefix = raceName + ": ";
        // rfind at position 0 tests whether the error starts with the prefix. If so it is cut off,
        // so the race is not named twice.
        Fail(out, prefix + (error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error));
    }

    // Every template first, so that reading them stays outside the build's time.
    std::vector<PlannedPart> planned;
    for (std::size_t k = 0; k < configuration.size(); ++k) {
        PlannedPart part{static_cast<int>(k), configuration[k], nullptr};
        const std::string label = raceName + " part " + std::to_string(k) + " '" + part.Path + "'";
        std::string reason;
        part.Template = context.Load(part.Path, reason);
        if (!part.Template) {
            Fail(out, label + ": " + reason);
            // The part is left out of planned, but k still counts it, so the later parts keep
            // their configuration index.
            continue;
        }
        // Position decides the kind: first is the start, last is the finish, the rest are race
        // parts. In a configuration of one part the first test wins and a start part is expected.
        const TrackPartKind expected = k == 0 ? TrackPartKind::Start
            : k + 1 == configuration.size()   ? TrackPartKind::Finish
                                              : TrackPartKind::Race;
        const TrackPartKind kind = part.Template->Data().Kind;
        if (kind != expected) {
            Fail(out,
                label + ": a " + std::string(KindName(kind)) + " part where the " + std::string(KindName(expected))
                    + " part belongs");
        }
        // A part of the wrong kind is kept, because its template loaded and is matched with a
        // placed object later.
        planned.push_back(std::move(part));
    }

    // A new world for each race, so the ground rays cannot hit colliders left from an earlier
    // track.
    Engine::World world;
    Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Get(world);
    TrackLayers::Register(physics.GetLayers());
    Testing::InMemoryProgressService progress;
    progress.progress.Location = Data::LocationProgress::Create(race);
    // Seeded with the race number, so a race draws the same sequence on every run.
    Engine::Random random(race);
    // The factory gets this plan whatever location it asks for, and its templates come through
    // Context::Load. The reason for a failed load is ignored there because the loop above has
    // reported it.
    TrackFactory factory([&plan](LocationType) -> ITrackLocation& { return plan; },
        [&context](const std::string& path) -> std::shared_ptr<const Engine::Template> {
            std::string ignored;
            return context.Load(path, ignored);
        },
        progress, world, nullptr, random);
    context.services.Random = &random;
    // Reset so that nothing an earlier race stored carries over into this build.
    context.raceProgress = {};
    factory.SetFeatureServices(&context.services);

    // Optional because the track is made inside the try block and used after it.
    std::optional<RaceTrack> track;
    const auto begin = std::chrono::steady_clock::now();
    try {
        track.emplace(factory.CreateTrack(plan, race));
    } catch (const std::exception& error) {
        Fail(out, raceName + ": the build failed: " + error.what());
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    // A build that threw has already returned, so the median and the slowest time cover finished
    // builds alone.
    context.buildTimes.push_back(ms);
    if (ms > context.slowest) {
        context.slowest = ms;
        context.slowestRace = raceName;
    }
    for (const std::string& error : collector.Take()) {
        // Parts that are not there were reported above.
        if (error.find("left out (not found)") == std::string::npos)
            Fail(out, raceName + ": " + error);
    }

    // Gets the full configuration size, not the number of loaded parts, so that it can tell
    // whether the last planned part really is the finish.
    BuiltTrackChecks checks(
        *track, planned, static_cast<int>(configuration.size()), physics, plan.IsRequiredCheckpointsFor(race));
    // Each failure begins with " part" or ":", so the race name goes directly in front.
    for (const std::string& failure : checks.Run())
        Fail(out, raceName + failure);
}

} // namespace CodeBase::Tools
