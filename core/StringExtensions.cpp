/*
 * Turns the saved records (progress, gifts, ads, settings, trials) into JSON text and back. On the
 * way out, ToJson builds an ordered JSON object, partly through the Write overloads, and Dump
 * prints it. On the way in, Deserialize parses the text and passes the root object to a Reader,
 * which fills a default-constructed record field by field and collects a note for each value it
 * could not use. Only text that is not a JSON object yields no record at all. Each key is spelled
 * once for writing and once for reading, and the two must agree, because a key that is not found
 * is skipped without a note.
 */
#include "core/StringExtensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <system_error>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/assets/detail/JsonRecordReader.h"

#include "core/AdProgress.h"
#include "core/GiftProgress.h"
#include "core/PlayerGameSettings.h"
#include "core/PlayerProgress.h"
#include "core/TrialsProgress.h"
#include "engine/base/Log.h"

namespace CodeBase::Extensions {

using Json = nlohmann::ordered_json;
using namespace CodeBase::Data;
using CodeBase::Trials::TrialLastResult;
using CodeBase::Trials::TrialsProgress;

namespace {

constexpr std::string_view LogTag = "Save Load";

// ---- writing ---------------------------------------------------------

// The shortest decimal that reads back to the same float, carried as the
// double of that decimal so the JSON printer shows "0.442", not
// "0.4420000016689301".
Json FloatValue(float value)
{
    if (!std::isfinite(value))
        return Json(static_cast<double>(value)); // printed as null; reads back as the default
    // 64 characters are more than the shortest form of any float takes, so to_chars has room.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    // Parsing the decimal as a double, and not widening the float, is what removes the extra
    // digits. Widening 0.1f would print as 0.10000000149011612, while parsing 0.1 prints as 0.1.
    std::from_chars(buffer, written.ptr, shortest);
    return Json(shortest);
}

// Stores the number and not a name, so a value without an enumerator is written back just as it
// was read.
template <typename TEnum> Json EnumValue(TEnum value)
{
    return Json(static_cast<int>(value));
}

template <typename TList, typename TWrite> Json ListValue(const TList& list, TWrite write)
{
    // Starting from an array makes an empty list print as [] and not as null, which Reader::List
    // would refuse.
    Json array = Json::array();
    for (const auto& element : list)
        array.push_back(write(element));
    return array;
}

// The indent of -1 puts everything on one line, and the false leaves characters outside ASCII as
// UTF-8 instead of escaping them.
std::string Dump(const Json& json)
{
    // A string that is not valid UTF-8 (a remote strategy id, say) must not
    // make the save throw; its bad bytes are replaced.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The ordered JSON type keeps insertion order, so the order of the assignments here and in the
// other writers is the order in the saved text.
Json Write(const CarPerformanceData& performance)
{
    Json json = Json::object();
    json["Speed"] = performance.Speed;
    json["DriftAngle"] = performance.DriftAngle;
    json["Boost"] = performance.Boost;
    return json;
}

Json Write(const CarData& car)
{
    Json json = Json::object();
    json["Performance"] = Write(car.Performance);
    json["ModelId"] = EnumValue(car.ModelId);
    json["ColorId"] = EnumValue(car.ColorId);
    json["RimId"] = EnumValue(car.RimId);
    json["SpoilerId"] = EnumValue(car.SpoilerId);
    json["ColorIndex"] = car.ColorIndex;
    json["RimColorIndex"] = car.RimColorIndex;
    json["BodyId"] = car.BodyId;
    json["Scores"] = car.Scores;
    return json;
}

// The nested objects made here (OwnedItems, Money, Location, Stats) are matched by Reader::Object
// calls in the Read overload for this type. A field moved to another level has to be moved in
// both.
Json Write(const PlayerProgress& progress)
{
    Json json = Json::object();
    json["LevelId"] = progress.LevelId;
    json["Scores"] = progress.Scores;
    json["BestScores"] = progress.BestScores;
    Json owned = Json::object();
    owned["Rims"] = ListValue(progress.OwnedItems.Rims, EnumValue<WheelRimId>);
    owned["Spoilers"] = ListValue(progress.OwnedItems.Spoilers, EnumValue<SpoilerId>);
    json["OwnedItems"] = std::move(owned);
    Json money = Json::object();
    money["Coins"] = progress.Money.Coins;
    json["Money"] = std::move(money);
    json["CurrentModelId"] = EnumValue(progress.CurrentModelId);
    // A lambda is needed because Write is overloaded, and a bare overloaded name cannot be deduced
    // as a template argument.
    json["PlayerCars"] = ListValue(progress.PlayerCars, [](const CarData& car) { return Write(car); });
    Json location = Json::object();
    location["Current"] = EnumValue(progress.Location.Current);
    location["All"] = ListValue(progress.Location.All, [](const LocationLevel& entry) {
        Json level = Json::object();
        level["Type"] = EnumValue(entry.Type);
        level["Level"] = entry.Level;
        return level;
    });
    json["Location"] = std::move(location);
    Json stats = Json::object();
    stats["Wins"] = progress.Stats.Wins;
    stats["Losses"] = progress.Stats.Losses;
    stats["Tricks"] = progress.Stats.Tricks;
    stats["WaterFalls"] = progress.Stats.WaterFalls;
    stats["Eliminations"] = progress.Stats.Eliminations;
    json["Stats"] = std::move(stats);
    return json;
}

Json Write(const CameraSettings& camera)
{
    Json json = Json::object();
    json["Type"] = EnumValue(camera.Type);
    // The floats go through FloatValue so that they are printed in their shortest form; assigned
    // directly they would be widened to double first.
    json["Height"] = FloatValue(camera.Height);
    json["Distance"] = FloatValue(camera.Distance);
    json["Angle"] = FloatValue(camera.Angle);
    json["Fov"] = FloatValue(camera.Fov);
    return json;
}

// ---- reading ---------------------------------------------------------

// Stored records are read with the engine's value rules (whole numbers
// within int, floats within the float range); what this reader adds is what
// stored files rely on: enums kept as the integers they were saved as, a
// null string read as empty, unknown keys ignored.
using Stored = Engine::detail::Json;

// Supplies the second half of messages such as "expected an integer, found a string".
const char* KindName(const Stored& value)
{
    switch (value.type()) {
    case Stored::value_t::null: return "null";
    case Stored::value_t::object: return "an object";
    case Stored::value_t::array: return "an array";
    case Stored::value_t::string: return "a string";
    case Stored::value_t::boolean: return "a boolean";
    // The parser gives whole numbers without a minus sign the unsigned type and negative ones the
    // signed type; a reader of the message needs no such distinction.
    case Stored::value_t::number_integer:
    case Stored::value_t::number_unsigned: return "an integer";
    case Stored::value_t::number_float: return "a number";
    case Stored::value_t::binary: return "binary data";
    case Stored::value_t::discarded: return "nothing";
    }
    // Reached only by a type value outside the listed enumerators; every path of the function has
    // to return something.
    return "an unknown value";
}

// Walks a parsed record, filling fields that have a value of the right
// kind and noting every other one with the path of its field.
class Reader {
public:
    // The root is the first part of every reported path, such as "progress" in
    // "progress.Stats.Wins".
    explicit Reader(std::string root)
        : _path(std::move(root))
    {
    }

    std::vector<std::string>& Problems() { return _problems; }

    // Hands over _why so that a reason given by the engine's integer rules ends up in the note in
    // place of the general wording.
    void Int(const Stored& object, const char* key, int& field)
    {
        Field(
            object, key, [&](const Stored& value) { return ToInt(value, field, &_why); }, "an integer");
    }

    void Bool(const Stored& object, const char* key, bool& field)
    {
        Field(
            object, key,
            [&](const Stored& value) {
                // Only true and false are accepted. Without this check get would throw for another
                // kind, such as the number 1, instead of leaving the field at its default.
                if (!value.is_boolean())
                    return false;
                field = value.get<bool>();
                return true;
            },
            "a boolean");
    }

    void Float(const Stored& object, const char* key, float& field)
    {
        Field(
            object, key,
            [&](const Stored& value) {
                return Engine::detail::ReadFloatValue(value, field, _why) == Engine::detail::ValueRead::Ok;
            },
            "a number");
    }

    // Null and a missing key differ here: null empties the field, while a missing key leaves it as
    // it was.
    void String(const Stored& object, const char* key, std::string& field)
    {
        Field(
            object, key,
            [&](const Stored& value) {
                if (value.is_null()) { // an unset string is saved as empty
                    field.clear();
                    return true;
                }
                if (!value.is_string())
                    return false;
                field = value.get<std::string>();
                return true;
            },
            "a string");
    }

    // Enumerations are kept as stored, named or not: a value this build
    // does not know (a car model from a newer version) must survive the
    // next save.
    template <typename TEnum> void Enum(const Stored& object, const char* key, TEnum& field)
    {
        Field(
            object, key,
            [&](const Stored& value) {
                // The number goes through a local because ToInt fills an int. The field is
                // assigned only after a successful read, so a refused value does not touch it.
                int number = 0;
                if (!ToInt(value, number, &_why))
                    return false;
                field = static_cast<TEnum>(number);
                return true;
            },
            "an integer");
    }

    // Problems inside the object are noted by the nested reads themselves. The object as a whole
    // still counts as read, so one bad field does not cost the others.
    void Object(const Stored& object, const char* key, const std::function<void(const Stored&)>& read)
    {
        Field(
            object, key,
            [&](const Stored& value) {
                if (!value.is_object())
                    return false;
                // Lengthens the path while the callback runs, so that notes made inside it name
                // the nested field.
                Scope scope(*this, std::string(".") + key);
                read(value);
                return true;
            },
            "an object");
    }

    // Replaces the list with the elements read; an element that cannot be
    // read is left out and noted.
    template <typename TList, typename TReadElement>
    void List(const Stored& object, const char* key, TList& list, TReadElement readElement, const char* elementKind)
    {
        Field(
            object, key,
            [&](const Stored& value) {
                if (!value.is_array())
                    return false;
                // Cleared only once the value is known to be an array, so a value of another kind
                // leaves the list as it was. An empty array does empty it.
                list.clear();
                // The stored array [1, "x", 3] under ReceivedGifts gives the list 1, 3 and the
                // note "gift.ReceivedGifts[1]: expected an integer, found a string; left out".
                // Later elements move up, but the index in the note is the one in the file.
                for (std::size_t i = 0; i < value.size(); ++i) {
                    Scope scope(*this, std::string(".") + key + "[" + std::to_string(i) + "]");
                    // Each element starts from its own defaults, so nothing carries over from the
                    // one before.
                    typename TList::value_type element{};
                    if (readElement(value[i], element))
                        list.push_back(std::move(element));
                    else
                        Note(std::string("expected ") + elementKind + ", found " + KindName(value[i]) + "; left out");
                }
                return true;
            },
            "an array");
    }

    void Note(const std::string& problem) { _problems.push_back(_path + ": " + problem); }

    // Static, and with an optional reason, so that element readers can use the same integer rules
    // without a Reader at hand.
    static bool ToInt(const Stored& value, int& out, std::string* why = nullptr)
    {
        std::string reason;
        const bool read = Engine::detail::ReadIntValue(value, out, reason) == Engine::detail::ValueRead::Ok;
        if (why)
            *why = std::move(reason);
        return read;
    }

private:
    // Adds a part to the path and cuts it off again when the block ends, also when an exception
    // leaves it. With "progress" the length 8 is remembered, ".Stats" makes it 14, and the
    // destructor returns it to 8. Nested scopes must end in reverse order, which ordinary blocks
    // ensure.
    struct Scope {
        Scope(Reader& reader, const std::string& part)
            : _reader(reader)
            , _length(reader._path.size())
        {
            reader._path += part;
        }
        ~Scope() { _reader._path.resize(_length); }
        Reader& _reader;
        std::size_t _length;
    };

    // The common route for every kind of field: look up the key, let the callback try the value,
    // and note a refusal. A missing key is no problem and leaves the default, so a save that lacks
    // a field loads without a note.
    template <typename TRead> void Field(const Stored& object, const char* key, TRead read, const char* expected)
    {
        const auto found = object.find(key);
        if (found == object.end())
            return;
        // Starts empty, so any reason found after the read belongs to this field and not to an
        // earlier one.
        _why.clear();
        if (!read(*found)) {
            // The field's own name joins the path only for the note. A Scores value stored as text
            // gives "progress.Scores: expected an integer, found a string; kept the default".
            Scope scope(*this, std::string(".") + key);
            if (_why.empty())
                Note(std::string("expected ") + expected + ", found " + KindName(*found) + "; kept the default");
            else
                Note(_why + "; kept the default");
        }
        _why.clear();
    }

    std::string _path;
    std::vector<std::string> _problems;
    std::string _why; // why the field being read was refused, when it was the right kind
};

// Leaves out untouched when the value is refused; List then drops the element. Numbers without an
// enumerator are accepted, as in Reader::Enum.
template <typename TEnum> bool ReadEnumElement(const Stored& value, TEnum& out)
{
    int number = 0;
    if (!Reader::ToInt(value, number))
        return false;
    out = static_cast<TEnum>(number);
    return true;
}

// Stricter than Reader::String: a null element is refused and left out of the list, not turned
// into an empty string.
bool ReadStringElement(const Stored& value, std::string& out)
{
    if (!value.is_string())
        return false;
    out = value.get<std::string>();
    return true;
}

void Read(Reader& reader, const Stored& json, CarPerformanceData& performance)
{
    reader.Int(json, "Speed", performance.Speed);
    reader.Int(json, "DriftAngle", performance.DriftAngle);
    reader.Int(json, "Boost", performance.Boost);
}

// Fills only what the object contains. The car passed in by List is a new one, so absent fields
// keep the defaults of CarData.
void Read(Reader& reader, const Stored& json, CarData& car)
{
    reader.Object(json, "Performance", [&](const Stored& value) { Read(reader, value, car.Performance); });
    reader.Enum(json, "ModelId", car.ModelId);
    reader.Enum(json, "ColorId", car.ColorId);
    reader.Enum(json, "RimId", car.RimId);
    reader.Enum(json, "SpoilerId", car.SpoilerId);
    reader.Int(json, "ColorIndex", car.ColorIndex);
    reader.Int(json, "RimColorIndex", car.RimColorIndex);
    reader.Int(json, "BodyId", car.BodyId);
    reader.Int(json, "Scores", car.Scores);
}

void Read(Reader& reader, const Stored& json, PlayerProgress& progress)
{
    reader.Int(json, "LevelId", progress.LevelId);
    reader.Int(json, "Scores", progress.Scores);
    reader.Int(json, "BestScores", progress.BestScores);
    reader.Object(json, "OwnedItems", [&](const Stored& value) {
        reader.List(value, "Rims", progress.OwnedItems.Rims, ReadEnumElement<WheelRimId>, "an integer");
        reader.List(value, "Spoilers", progress.OwnedItems.Spoilers, ReadEnumElement<SpoilerId>, "an integer");
    });
    reader.Object(json, "Money", [&](const Stored& value) { reader.Int(value, "Coins", progress.Money.Coins); });
    reader.Enum(json, "CurrentModelId", progress.CurrentModelId);
    reader.List(
        json, "PlayerCars", progress.PlayerCars,
        [&](const Stored& value, CarData& car) {
            // Only an element that is not an object drops the car. A car with one unusable field
            // stays in the list with the default for that field, which matters because dropping it
            // would take the car from the player.
            if (!value.is_object())
                return false;
            Read(reader, value, car);
            return true;
        },
        "an object");
    reader.Object(json, "Location", [&](const Stored& value) {
        reader.Enum(value, "Current", progress.Location.Current);
        reader.List(
            value, "All", progress.Location.All,
            [&](const Stored& element, LocationLevel& entry) {
                // The same rule as for the cars: once it is an object the entry is kept, with
                // defaults where Type or Level is missing or unusable.
                if (!element.is_object())
                    return false;
                reader.Enum(element, "Type", entry.Type);
                reader.Int(element, "Level", entry.Level);
                return true;
            },
            "an object");
    });
    reader.Object(json, "Stats", [&](const Stored& value) {
        reader.Int(value, "Wins", progress.Stats.Wins);
        reader.Int(value, "Losses", progress.Stats.Losses);
        reader.Int(value, "Tricks", progress.Stats.Tricks);
        reader.Int(value, "WaterFalls", progress.Stats.WaterFalls);
        reader.Int(value, "Eliminations", progress.Stats.Eliminations);
    });
}

// Only the three presets exist; a stored number outside them would make
// the camera lookup throw on every race, so it is brought back in range.
void ReadPresetType(Reader& reader, const Stored& json, const char* key, CameraPresetType& field)
{
    // Starts from the present value, so a missing key or a value of the wrong kind leaves the
    // preset unchanged and passes the clamp without a second note.
    int number = static_cast<int>(field);
    reader.Int(json, key, number);
    const int clamped
        = std::clamp(number, static_cast<int>(CameraPresetType::Default), static_cast<int>(CameraPresetType::Preset2));
    // The path names only the enclosing object at this point, since the scope of the field has
    // closed, so the key is put into the text. A number below Default becomes Default, one above
    // Preset2 becomes Preset2.
    if (clamped != number)
        reader.Note(std::string(key) + " " + std::to_string(number) + " is not a camera preset; clamped to "
            + std::to_string(clamped));
    field = static_cast<CameraPresetType>(clamped);
}

void Read(Reader& reader, const Stored& json, CameraSettings& camera)
{
    ReadPresetType(reader, json, "Type", camera.Type);
    reader.Float(json, "Height", camera.Height);
    reader.Float(json, "Distance", camera.Distance);
    reader.Float(json, "Angle", camera.Angle);
    reader.Float(json, "Fov", camera.Fov);
}

// The shared frame of all the ToDeserialized specialisations: parse, reject what is no object,
// fill a default record through the given function, then pass on the problems.
template <typename TRecord, typename TRead>
std::optional<TRecord> Deserialize(
    std::string_view text, std::vector<std::string>* problems, const char* root, TRead read)
{
    // The last argument turns exceptions off, so malformed text gives a discarded value that the
    // next check catches.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    // Valid JSON of another kind, such as [] or 5, is turned away too. An empty object is accepted
    // and yields a record of pure defaults with no problems.
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    TRecord record;
    Reader reader(root);
    read(reader, json, record);
    // A caller that passes a list gets the problems appended after whatever it holds, and nothing
    // is logged. Without a list each problem becomes a warning in the log.
    if (problems) {
        problems->insert(problems->end(), reader.Problems().begin(), reader.Problems().end());
    } else {
        for (const std::string& problem : reader.Problems())
            Engine::Log::Warning(LogTag, problem);
    }
    return record;
}

} // namespace

std::string ToJson(const PlayerProgress& progress)
{
    return Dump(Write(progress));
}

std::string ToJson(const GiftProgress& gift)
{
    Json json = Json::object();
    json["Percent"] = gift.Percent;
    json["ReceivedGifts"] = ListValue(gift.ReceivedGifts, EnumValue<CarModelId>);
    return Dump(json);
}

std::string ToJson(const AdProgress& ads)
{
    Json json = Json::object();
    json["RacesSinceAd"] = ads.RacesSinceAd;
    json["ScheduleStarted"] = ads.ScheduleStarted;
    json["StrategyId"] = ads.StrategyId;
    return Dump(json);
}

std::string ToJson(const PlayerGameSettings& settings)
{
    Json json = Json::object();
    // The leading underscore is part of the stored key, and the reader asks for the same spelling.
    // Changing it on one side only would lose the saved choice without a note.
    json["_activeCameraPresetType"] = EnumValue(settings._activeCameraPresetType);
    Json presets = Json::object();
    presets["Default"] = Write(settings.CameraPresets.Default);
    presets["Preset1"] = Write(settings.CameraPresets.Preset1);
    presets["Preset2"] = Write(settings.CameraPresets.Preset2);
    json["CameraPresets"] = std::move(presets);
    return Dump(json);
}

std::string ToJson(const TrialsProgress& trials)
{
    // Wraps the conversion once for the four lists of ids below; their order is kept.
    const auto strings = [](const std::vector<std::string>& list) {
        return ListValue(list, [](const std::string& s) { return Json(s); });
    };
    Json json = Json::object();
    json["PassedStages"] = strings(trials.PassedStages);
    json["EarnedBonuses"] = strings(trials.EarnedBonuses);
    json["ClaimedRewards"] = strings(trials.ClaimedRewards);
    json["ClaimedBonuses"] = strings(trials.ClaimedBonuses);
    Json last = Json::object();
    last["TrialId"] = trials.LastResult.TrialId;
    last["StageId"] = trials.LastResult.StageId;
    last["Passed"] = trials.LastResult.Passed;
    last["BonusEarned"] = trials.LastResult.BonusEarned;
    json["LastResult"] = std::move(last);
    json["WindowOpened"] = trials.WindowOpened;
    return Dump(json);
}

// The requested type selects the specialisation, which supplies the root name for messages and the
// function that fills the record. The lambda picks one overload of Read, which could not be passed
// by its bare name.
template <>
std::optional<PlayerProgress> ToDeserialized<PlayerProgress>(std::string_view text, std::vector<std::string>* problems)
{
    return Deserialize<PlayerProgress>(text, problems, "progress",
        [](Reader& reader, const Stored& json, PlayerProgress& progress) { Read(reader, json, progress); });
}

template <>
std::optional<GiftProgress> ToDeserialized<GiftProgress>(std::string_view text, std::vector<std::string>* problems)
{
    return Deserialize<GiftProgress>(
        text, problems, "gift", [](Reader& reader, const Stored& json, GiftProgress& gift) {
            reader.Int(json, "Percent", gift.Percent);
            reader.List(json, "ReceivedGifts", gift.ReceivedGifts, ReadEnumElement<CarModelId>, "an integer");
        });
}

// A null StrategyId is read as an empty string and raises no problem, while null for either of the
// two other fields is noted and leaves the default.
template <>
std::optional<AdProgress> ToDeserialized<AdProgress>(std::string_view text, std::vector<std::string>* problems)
{
    return Deserialize<AdProgress>(text, problems, "ads", [](Reader& reader, const Stored& json, AdProgress& ads) {
        reader.Int(json, "RacesSinceAd", ads.RacesSinceAd);
        reader.Bool(json, "ScheduleStarted", ads.ScheduleStarted);
        reader.String(json, "StrategyId", ads.StrategyId);
    });
}

template <>
std::optional<PlayerGameSettings> ToDeserialized<PlayerGameSettings>(
    std::string_view text, std::vector<std::string>* problems)
{
    return Deserialize<PlayerGameSettings>(
        text, problems, "settings", [](Reader& reader, const Stored& json, PlayerGameSettings& settings) {
            ReadPresetType(reader, json, "_activeCameraPresetType", settings._activeCameraPresetType);
            // The three presets are read independently: a file holding only Preset1 changes that
            // one and leaves Default and Preset2 at the defaults of the record.
            reader.Object(json, "CameraPresets", [&](const Stored& value) {
                reader.Object(value, "Default",
                    [&](const Stored& preset) { Read(reader, preset, settings.CameraPresets.Default); });
                reader.Object(value, "Preset1",
                    [&](const Stored& preset) { Read(reader, preset, settings.CameraPresets.Preset1); });
                reader.Object(value, "Preset2",
                    [&](const Stored& preset) { Read(reader, preset, settings.CameraPresets.Preset2); });
            });
        });
}

template <>
std::optional<TrialsProgress> ToDeserialized<TrialsProgress>(std::string_view text, std::vector<std::string>* problems)
{
    return Deserialize<TrialsProgress>(
        text, problems, "trials", [](Reader& reader, const Stored& json, TrialsProgress& trials) {
            reader.List(json, "PassedStages", trials.PassedStages, ReadStringElement, "a string");
            reader.List(json, "EarnedBonuses", trials.EarnedBonuses, ReadStringElement, "a string");
            reader.List(json, "ClaimedRewards", trials.ClaimedRewards, ReadStringElement, "a string");
            reader.List(json, "ClaimedBonuses", trials.ClaimedBonuses, ReadStringElement, "a string");
            reader.Object(json, "LastResult", [&](const Stored& value) {
                // A reference into the record, so the reads below fill the result in place. If
                // LastResult is missing or no object, none of them run and it keeps its defaults.
                TrialLastResult& last = trials.LastResult;
                reader.String(value, "TrialId", last.TrialId);
                reader.String(value, "StageId", last.StageId);
                reader.Bool(value, "Passed", last.Passed);
                reader.Bool(value, "BonusEarned", last.BonusEarned);
            });
            reader.Bool(json, "WindowOpened", trials.WindowOpened);
        });
}

} // namespace CodeBase::Extensions
