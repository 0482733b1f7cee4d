// Reading authored fields for the component registry.
//
// Sections: scalars; references (paths, objects, components, assets); arrays;
// nested records.
#include "engine/assets/FieldReader.h"

#include <functional>

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <limits>

#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/detail/FieldSource.h"
#include "engine/assets/detail/JsonRecordReader.h"

namespace Engine {

using nlohmann::json;

namespace {

// Produces a readable C++ type name for error messages, falling back to the raw type.name() when
// demangling fails. FindComponent needs it for a type that has no registry entry.
std::string Demangle(const std::type_info& type)
{
    int status = 0;
    // Given a null buffer, __cxa_demangle allocates the result with malloc, so the text is copied
    // into a std::string before free releases it. A failure gives null, which free accepts.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = (status == 0 && name) ? name : type.name();
    std::free(name);
    return result;
}

// Words the value's JSON type as a phrase that fits after "found" in a message.
std::string KindOf(const json& value)
{
    switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::discarded: return "nothing";
    // Signed, unsigned and floating-point numbers are separate JSON types and share this wording.
    default: return "a number";
    }
}

} // namespace

// Keeps a reference to source, not a copy, so source must outlive the reader.
FieldReader::FieldReader(const detail::FieldSource& source)
    : _source(source)
{
}

FieldReader::~FieldReader() = default;

const std::string& FieldReader::TemplatePath() const
{
    return *_source.templatePath;
}
const std::string& FieldReader::Location() const
{
    return _source.location;
}
const std::string& FieldReader::TypeName() const
{
    return _source.typeName;
}

// Joins the record's location and the field with a dot: "children[0].components[1]" and
// "RoadLayer" give "children[0].components[1].RoadLayer". An empty field blames the record itself.
// The readers count on this throwing, because they use the value right after a failed check
// without returning.
void FieldReader::Fail(std::string_view field, std::string_view problem) const
{
    std::string where = _source.location;
    if (!field.empty())
        where += (where.empty() ? "" : ".") + std::string(field);
    throw AssetError(*_source.templatePath, where, std::string(problem));
}

// Does not add the name to _asked, so a field that is tested here but not read still shows up in
// UnreadFields. A null value counts as absent.
bool FieldReader::Has(std::string_view field) const
{
    auto it = _source.fields->find(field);
    return it != _source.fields->end() && !it->is_null();
}

// Compares this object's own keys with the names Lookup has recorded, so the result means
// something once the reading callback has finished. Keys inside nested objects are not examined.
std::vector<std::string> FieldReader::UnreadFields() const
{
    std::vector<std::string> unread;
    for (auto it = _source.fields->begin(); it != _source.fields->end(); ++it) {
        if (std::find(_asked.begin(), _asked.end(), it.key()) == _asked.end())
            unread.push_back(it.key());
    }
    return unread;
}

namespace {

// The field's value, or nullptr when it is absent; remembers that it was asked.
const json* Lookup(const detail::FieldSource& source, std::vector<std::string>& asked, std::string_view field)
{
    // Recorded before the search and whether or not the field exists, and at most once per name
    // however often it is read.
    if (std::find(asked.begin(), asked.end(), field) == asked.end())
        asked.emplace_back(field);
    // A JSON null comes back as a valid pointer to a null value, not as nullptr. ResolveOne relies
    // on that difference to tell "no object" from "not authored".
    auto it = source.fields->find(field);
    return it == source.fields->end() ? nullptr : &*it;
}

} // namespace

// --- scalars ------------------------------------------------------------------------

bool FieldReader::Double(std::string_view field, double& target)
{
    const json* value = Lookup(_source, _asked, field);
    if (!value || value->is_null())
        return false;
    // Integers pass as well as fractions, and the conversion below has no refusal step of the kind
    // Float and Int have.
    if (!value->is_number())
        Fail(field, "expected a number, found " + KindOf(*value));
    target = value->get<double>();
    return true;
}

bool FieldReader::Float(std::string_view field, float& target)
{
    const json* value = Lookup(_source, _asked, field);
    if (!value || value->is_null())
        return false;
    std::string why;
    // The helper separates a value of the wrong type from a number it refuses, and supplies the
    // reason for a refusal in why. Fail does not return, so the cases cannot run into one another.
    switch (detail::ReadFloatValue(*value, target, why)) {
    case detail::ValueRead::Ok: return true;
    case detail::ValueRead::WrongKind: Fail(field, "expected a number, found " + KindOf(*value));
    case detail::ValueRead::Refused: Fail(field, why);
    }
    return false;
}

bool FieldReader::Int(std::string_view field, int& target)
{
    const json* value = Lookup(_source, _asked, field);
    if (!value || value->is_null())
        return false;
    std::string why;
    switch (detail::ReadIntValue(*value, target, why)) {
    case detail::ValueRead::Ok: return true;
    case detail::ValueRead::WrongKind:
        // A number can land here too. Its own text is then printed, since "found a number" would
        // not explain what is wrong with it.
        Fail(field, "expected a whole number, found " + (value->is_number() ? value->dump() : KindOf(*value)));
    case detail::ValueRead::Refused: Fail(field, why);
    }
    return false;
}

bool FieldReader::Bool(std::string_view field, bool& target)
{
    const json* value = Lookup(_source, _asked, field);
    if (!value || value->is_null())
        return false;
    if (!value->is_boolean())
        Fail(field, "expected true or false, found " + KindOf(*value));
    target = value->get<bool>();
    return true;
}

bool FieldReader::String(std::string_view field, std::string& target)
{
    const json* value = Lookup(_source, _asked, field);
    if (!value || value->is_null())
        return false;
    if (!value->is_string())
        Fail(field, "expected a string, found " + KindOf(*value));
    target = value->get<std::string>();
    return true;
}

namespace {

// Fills out from a JSON array holding between minimum and N numbers. N is deduced from the
// caller's array, and the callers pass a minimum equal to N, which makes the length exact. A
// failure part way leaves earlier elements written, so callers hand in a local buffer rather than
// the member.
template <std::size_t N> bool ReadNumbers(const json& value, float (&out)[N], std::size_t minimum)
{
    if (!value.is_array() || value.size() < minimum || value.size() > N)
        return false;
    std::string why;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (detail::ReadFloatValue(value[i], out[i], why) != detail::ValueRead::Ok)
            return false;
    }
    return true;
}

// Drops the helper's reason; callers report the expected forms and the offending value instead.
bool ParseColor(const json& value, Engine::Color& out)
{
    std::string why;
    return detail::ReadColorValue(value, out, why) == detail::ValueRead::Ok;
}

} // namespace

bool FieldReader::Vector2(std::string_view field, Engine::Vector2& target)
{
    const json* value = Lookup(_source, _asked, field);
    if (!value || value->is_null())
        return false;
    // Read into a local first, so target is untouched when a bad element makes Fail throw.
    float numbers[2] = {0, 0};
    if (!ReadNumbers(*value, numbers, 2))
        Fail(field, "expected [x, y], found " + value->dump());
    target = Engine::Vector2(numbers[0], numbers[1]);
    return true;
}

bool FieldReader::Vector3(std::string_view field, Engine::Vector3& target)
{
    const json* value = Lookup(_source, _asked, field);
    if (!value || value->is_null())
        return false;
    float numbers[3] = {0, 0, 0};
    if (!ReadNumbers(*value, numbers, 3))
        Fail(field, "expected [x, y, z], found " + value->dump());
    target = Engine::Vector3(numbers[0], numbers[1], numbers[2]);
    return true;
}

bool FieldReader::Color(std::string_view field, Engine::Color& target)
{
    const json* value = Lookup(_source, _asked, field);
    if (!value || value->is_null())
        return false;
    if (!ParseColor(*value, target))
        Fail(field, "expected [r, g, b(, a)] or \"#RRGGBB(AA)\", found " + value->dump());
    return true;
}

// --- references ---------------------------------------------------------------------

namespace {

// Compares by address, not by name, so a nested object that shares a root's name is not mistaken
// for it.
bool IsScopeRoot(const detail::TemplateScope& scope, const Object* object)
{
    return std::find(scope.roots.begin(), scope.roots.end(), object) != scope.roots.end();
}

// Searches direct children in order and takes the first match, so of two siblings with the same
// name the later one cannot be reached by name.
Object* ChildNamed(const Object& parent, std::string_view name)
{
    const Transform& transform = parent.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        Object& child = transform.GetChild(i)->GetObject();
        if (child.Name() == name)
            return &child;
    }
    return nullptr;
}

// Resolves a reference path; on failure returns nullptr and sets problem.
Object* ResolvePath(const detail::FieldSource& source, std::string_view path, std::string& problem)
{
    const detail::TemplateScope& scope = *source.scope;
    std::vector<std::string_view> parts;
    // Splits on '/' and drops empty parts: "Body//Wheels/" gives "Body" and "Wheels", while "" and
    // "/" give none. The bound is <= so that an empty path, or the end after a trailing slash,
    // still gets one pass and leaves through the break. The parts are views into path.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }

    Object* node = nullptr;
    std::size_t next = 0;
    // Chooses one of three starting points. A leading "." or ".." starts at the holder and stays
    // in parts, so the walk below handles it like a later one.
    const bool fromHolder = !parts.empty() && (parts[0] == "." || parts[0] == "..");
    if (fromHolder) {
        node = source.holder;
    } else if (scope.severalRoots) {
        // With several roots there is no single object for an empty path to mean, so the first
        // part has to name a root.
        if (parts.empty()) {
            problem = "an empty path names no object in a template with several top-level objects";
            return nullptr;
        }
        for (Object* root : scope.roots) {
            if (root->Name() == parts[0]) {
                node = root;
                break;
            }
        }
        // The first part was used up in choosing the root. If no root matched, node is null, the
        // walk is skipped and the "names no object" message results.
        next = 1;
    } else {
        // A single root is implied and not named in the path: "Body/Wheels" looks for "Body" among
        // the root's children.
        node = scope.roots.empty() ? nullptr : scope.roots.front();
    }
    // Stops as soon as a name is not found, because node becomes null.
    for (; node && next < parts.size(); ++next) {
        const std::string_view part = parts[next];
        if (part == ".")
            continue;
        if (part == "..") {
            // Must come before the step up: a root's parent, if it has one, lies outside the
            // template, and Parent() is dereferenced unchecked below. It also means that one root
            // cannot be reached from another through "..".
            if (IsScopeRoot(scope, node)) {
                problem = "'" + std::string(path) + "' leaves the template";
                return nullptr;
            }
            node = &node->GetTransform().Parent()->GetObject();
            continue;
        }
        node = ChildNamed(*node, part);
    }
    if (!node)
        problem = "'" + std::string(path) + "' names no object";
    return node;
}

// The path of a reference value: "path", {"ref": "path", ...}; false when the
// value has neither form.
bool ReferencePath(const json& value, std::string& path)
{
    if (value.is_string()) {
        path = value.get<std::string>();
        return true;
    }
    if (value.is_object()) {
        // Other keys are ignored here; "component" is handled later by FindComponent.
        auto ref = value.find("ref");
        if (ref != value.end() && ref->is_string()) {
            path = ref->get<std::string>();
            return true;
        }
    }
    return false;
}

} // namespace

// Resolves through the raw pointer overload, so path rules and errors are the same, and wraps the
// result once it is known.
bool FieldReader::ObjectRef(std::string_view field, Handle<Object>& target)
{
    Object* found = nullptr;
    if (!ObjectRef(field, found))
        return false;
    target = MakeHandle(found);
    return true;
}

namespace {

// Two filters apply: matches tests for the C++ type of the member being filled, and entry, when
// the template gives "component", tests for the registered type named there. On failure it returns
// nullptr with problem set, leaving the caller to throw.
Component* FindComponent(const json& value, const std::string& path, Object& object, const ComponentRegistry& registry,
    bool (*matches)(const Component*), const std::type_info& type, std::string& problem)
{
    const ComponentRegistry::Entry* entry = nullptr;
    if (value.is_object()) {
        auto named = value.find("component");
        // A null "component" is treated as if the key were not there. The plain string form of a
        // reference skips this block and is matched by C++ type alone.
        if (named != value.end() && !named->is_null()) {
            if (!named->is_string()) {
                problem = "\"component\" must be a type name";
                return nullptr;
            }
            entry = registry.Find(named->get<std::string>());
            if (!entry) {
                problem = "unknown component type '" + named->get<std::string>() + "'";
                return nullptr;
            }
        }
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        // With a named type, components of other types are passed over even if they would suit the
        // member.
        if (entry && !entry->matches(component))
            continue;
        if (!matches(component)) {
            // The first component of the named type decides the outcome. If it does not fit the
            // member's type, the search ends with an error instead of trying later components.
            // Without a name, the loop moves on to the next component.
            if (entry) {
                const ComponentRegistry::Entry* wanted = registry.FindByType(type);
                problem
                    = "the " + entry->name + " on '" + path + "' is not a " + (wanted ? wanted->name : Demangle(type));
                return nullptr;
            }
            continue;
        }
        return component;
    }
    // Names the type the author asked for if there was one, otherwise the member's type under its
    // registered name, and as a last resort its C++ name.
    const ComponentRegistry::Entry* wanted = entry ? entry : registry.FindByType(type);
    problem = "'" + path + "' has no " + (wanted ? wanted->name : Demangle(type));
    return nullptr;
}

} // namespace

namespace {

using FailAt = std::function<void(std::string_view where, std::string_view problem)>;

// One reference, {"ref": "path"} or {"ref": "path", "component": "Type"}, to
// the object it names, or to the matching component on it when `matches` is
// given. `fail` does not return.
void* ResolveReference(const detail::FieldSource& source, const json& element, std::string_view where,
    bool (*matches)(const Component*), const std::type_info* type, const FailAt& fail)
{
    std::string path;
    // The checks here rely on fail throwing: if it returned, a null object would be dereferenced
    // further down.
    if (!ReferencePath(element, path))
        fail(where,
            std::string(matches ? "expected {\"ref\": \"path\", \"component\": \"Type\"}, found "
                                : "expected {\"ref\": \"path\"}, found ")
                + element.dump());
    std::string problem;
    Object* object = ResolvePath(source, path, problem);
    if (!object)
        fail(where, problem);
    if (!matches)
        return object;
    // This path needs type to be non-null; callers pass matches and type together or leave both
    // null.
    Component* component = FindComponent(element, path, *object, *source.registry, matches, *type, problem);
    if (!component)
        fail(where, problem);
    // The pointer is erased as a Component*, or as an Object* above. Callers must cast back to
    // exactly that type, not to a derived one, or the address could be wrong under multiple
    // inheritance.
    return component;
}

} // namespace

bool FieldReader::ResolveOne(std::string_view field, void*& target, Matcher matches, const std::type_info* type)
{
    const json* value = Lookup(_source, _asked, field);
    if (!value)
        return false;
    const FailAt fail = [this](std::string_view where, std::string_view problem) { Fail(where, problem); };
    // Unlike the scalars, an explicit null counts as authored: it sets target to nullptr and the
    // call returns true, so a template can clear a default reference.
    target = value->is_null() ? nullptr : ResolveReference(_source, *value, field, matches, type, fail);
    return true;
}

bool FieldReader::ResolveEach(
    std::string_view field, std::vector<void*>& target, Matcher matches, const std::type_info* type)
{
    const json* value = Lookup(_source, _asked, field);
    // A null in place of the whole array counts as absent, unlike a null single reference in
    // ResolveOne.
    if (!value || value->is_null())
        return false;
    if (!value->is_array())
        Fail(field, "expected an array of references, found " + KindOf(*value));
    const FailAt fail = [this](std::string_view where, std::string_view problem) { Fail(where, problem); };
    std::vector<void*> found;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const json& element = (*value)[i];
        // Gives messages the element's position, for example "Wheels[2]".
        const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
        // Null elements stay in the list as nullptr, so positions in the result match those in the
        // template.
        found.push_back(element.is_null() ? nullptr : ResolveReference(_source, element, where, matches, type, fail));
    }
    target = std::move(found);
    return true;
}

bool FieldReader::ObjectRef(std::string_view field, Object*& target)
{
    void* found = nullptr;
    if (!ResolveOne(field, found, nullptr, nullptr))
        return false;
    // With no matcher, ResolveReference erased an Object*, which makes this cast valid.
    target = static_cast<Object*>(found);
    return true;
}

bool FieldReader::ObjectRefs(std::string_view field, std::vector<Object*>& target)
{
    std::vector<void*> found;
    if (!ResolveEach(field, found, nullptr, nullptr))
        return false;
    // Cleared after the whole array has resolved, so a bad reference leaves the old list in place.
    target.clear();
    for (void* object : found)
        target.push_back(static_cast<Object*>(object));
    return true;
}

bool FieldReader::ResolveComponent(
    std::string_view field, Component*& target, Matcher matches, const std::type_info& type)
{
    void* found = nullptr;
    if (!ResolveOne(field, found, matches, &type))
        return false;
    // Cast to Component*, the type that was erased. The ComponentRef template then gets to T with
    // dynamic_cast.
    target = static_cast<Component*>(found);
    return true;
}

bool FieldReader::ResolveComponents(
    std::string_view field, std::vector<Component*>& target, Matcher matches, const std::type_info& type)
{
    std::vector<void*> found;
    if (!ResolveEach(field, found, matches, &type))
        return false;
    target.clear();
    for (void* component : found)
        target.push_back(static_cast<Component*>(component));
    return true;
}

// Checks the form of the path first and its existence second. Without a database the second check
// is skipped and a well-formed path is accepted.
bool FieldReader::AssetPath(std::string_view field, std::string& target)
{
    const json* value = Lookup(_source, _asked, field);
    if (!value || value->is_null())
        return false;
    if (!value->is_string())
        Fail(field, "expected a resource path, found " + KindOf(*value));
    const std::string path = value->get<std::string>();
    if (!AssetDatabase::IsValidPath(path))
        Fail(field, "'" + path + "' is not a valid resource path");
    if (_source.database && !_source.database->Exists(path))
        Fail(field, "no asset at '" + path + "'");
    target = path;
    return true;
}

// Type-erased core of Asset<T>: load supplies the typed call, and the caller casts the shared_ptr
// back to T. AssetPath does the lookup and the path checks, so an absent or null field returns
// false before load is called.
bool FieldReader::LoadAsset(std::string_view field, std::shared_ptr<void>& target,
    const std::function<std::shared_ptr<void>(AssetDatabase&, const std::string&)>& load)
{
    std::string path;
    if (!AssetPath(field, path))
        return false;
    // AssetPath accepts a path without a database, but loading needs one, and it is dereferenced
    // below.
    if (!_source.database)
        Fail(field, "no asset database to load '" + path + "' from");
    std::shared_ptr<void> loaded;
    try {
        loaded = load(*_source.database, path);
    } catch (const AssetError& error) {
        // Raises the error again at this field with the original message appended, so the reader
        // sees both the template that refers to the asset and the cause. Other exception types
        // pass through.
        Fail(field, std::string("cannot load '") + path + "': " + error.what());
    }
    if (!loaded)
        Fail(field, "'" + path + "' is not an asset of the kind this field takes");
    target = std::move(loaded);
    return true;
}

// --- arrays -------------------------------------------------------------------------

namespace {

// Shared loop of the array readers. readOne converts one element and returns false to reject it;
// kind is the wording for messages. The caller does the Lookup, so the field is already marked as
// asked.
template <typename T, typename ReadOne>
bool ReadArray(FieldReader& reader, const json* value, std::string_view field, std::vector<T>& target, const char* kind,
    ReadOne readOne)
{
    if (!value || value->is_null())
        return false;
    if (!value->is_array())
        reader.Fail(field, std::string("expected an array of ") + kind + ", found " + KindOf(*value));
    std::vector<T> result;
    result.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
        T element{};
        // A null element is passed to readOne like any other value. The converters used here
        // reject it, unlike ResolveEach, which keeps nulls.
        if (!readOne((*value)[i], element))
            reader.Fail(std::string(field) + "[" + std::to_string(i) + "]",
                std::string("expected ") + kind + ", found " + (*value)[i].dump());
        result.push_back(std::move(element));
    }
    // Replaces the previous contents instead of appending, and happens after the last element has
    // been accepted. An empty array therefore empties target and returns true.
    target = std::move(result);
    return true;
}

} // namespace

bool FieldReader::Floats(std::string_view field, std::vector<float>& target)
{
    return ReadArray(*this, Lookup(_source, _asked, field), field, target, "numbers", [](const json& v, float& out) {
        std::string why;
        return detail::ReadFloatValue(v, out, why) == detail::ValueRead::Ok;
    });
}

bool FieldReader::Ints(std::string_view field, std::vector<int>& target)
{
    return ReadArray(
        *this, Lookup(_source, _asked, field), field, target, "whole numbers", [](const json& v, int& out) {
            std::string why;
            return detail::ReadIntValue(v, out, why) == detail::ValueRead::Ok;
        });
}

bool FieldReader::Bools(std::string_view field, std::vector<bool>& target)
{
    const json* value = Lookup(_source, _asked, field);
    // Elements are gathered as 0 or 1 in chars, and assign turns them into bools once the whole
    // array has been read.
    std::vector<char> flags;
    if (!ReadArray(*this, value, field, flags, "booleans", [](const json& v, char& out) {
            if (!v.is_boolean())
                return false;
            out = v.get<bool>() ? 1 : 0;
            return true;
        }))
        return false;
    target.assign(flags.begin(), flags.end());
    return true;
}

bool FieldReader::Strings(std::string_view field, std::vector<std::string>& target)
{
    return ReadArray(
        *this, Lookup(_source, _asked, field), field, target, "strings", [](const json& v, std::string& out) {
            if (!v.is_string())
                return false;
            out = v.get<std::string>();
            return true;
        });
}

bool FieldReader::Vector3s(std::string_view field, std::vector<Engine::Vector3>& target)
{
    return ReadArray(
        *this, Lookup(_source, _asked, field), field, target, "[x, y, z]", [](const json& v, Engine::Vector3& out) {
            float numbers[3] = {0, 0, 0};
            // The length must be exactly three, so [1, 2] is rejected and reported with its index.
            if (!ReadNumbers(v, numbers, 3))
                return false;
            out = Engine::Vector3(numbers[0], numbers[1], numbers[2]);
            return true;
        });
}

bool FieldReader::Colors(std::string_view field, std::vector<Engine::Color>& target)
{
    return ReadArray(*this, Lookup(_source, _asked, field), field, target, "colours",
        [](const json& v, Engine::Color& out) { return ParseColor(v, out); });
}

bool FieldReader::AssetPaths(std::string_view field, std::vector<std::string>& target)
{
    const json* value = Lookup(_source, _asked, field);
    std::vector<std::string> result;
    // First pass: form only. Results go to a local list because the existence check below can
    // still fail.
    const bool present = ReadArray(*this, value, field, result, "resource paths", [](const json& v, std::string& out) {
        if (!v.is_string() || !AssetDatabase::IsValidPath(v.get<std::string>()))
            return false;
        out = v.get<std::string>();
        return true;
    });
    if (!present)
        return false;
    // Runs after the whole array has passed the form check, so a malformed path at index 3 is
    // reported before a missing asset at index 0. Skipped without a database.
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (_source.database && !_source.database->Exists(result[i]))
            Fail(std::string(field) + "[" + std::to_string(i) + "]", "no asset at '" + result[i] + "'");
    }
    target = std::move(result);
    return true;
}

// --- nested records -------------------------------------------------------------------

bool FieldReader::Record(std::string_view field, const std::function<void(FieldReader&)>& read)
{
    const json* value = Lookup(_source, _asked, field);
    if (!value || value->is_null())
        return false;
    if (!value->is_object())
        Fail(field, "expected an object, found " + KindOf(*value));
    // The copy keeps the holder, scope, registry and database, so references inside the record
    // resolve from the same object as those outside it. The fields and location are then narrowed
    // to the record.
    detail::FieldSource nested = _source;
    nested.fields = value;
    nested.location = _source.location.empty() ? std::string(field) : _source.location + "." + std::string(field);
    nested.typeName.clear();
    // The reader refers to nested, which lives until this call ends, so read must not keep the
    // reader for later. It starts with its own empty list of asked names.
    FieldReader reader(nested);
    read(reader);
    return true;
}

// Handles elements in order, checking each just before its callback. If element 2 is not an
// object, read has already run for 0 and 1 and their effects remain. An empty array makes no calls
// and returns true.
bool FieldReader::Records(std::string_view field, const std::function<void(FieldReader&, std::size_t)>& read)
{
    const json* value = Lookup(_source, _asked, field);
    if (!value || value->is_null())
        return false;
    if (!value->is_array())
        Fail(field, "expected an array of objects, found " + KindOf(*value));
    for (std::size_t i = 0; i < value->size(); ++i) {
        const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
        // A null element is an error here, not a skipped entry.
        if (!(*value)[i].is_object())
            Fail(where, "expected an object, found " + KindOf((*value)[i]));
        // A fresh source per element, with a location such as "Gears[1]" after the outer one, so
        // errors inside the callback point to the right element.
        detail::FieldSource nested = _source;
        nested.fields = &(*value)[i];
        nested.location = _source.location.empty() ? where : _source.location + "." + where;
        nested.typeName.clear();
        FieldReader reader(nested);
        read(reader, i);
    }
    return true;
}

} // namespace Engine
