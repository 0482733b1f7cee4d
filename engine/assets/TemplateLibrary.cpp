// JSON templates: parsing and checking the object trees, then building them
// into a world in two passes (objects and components first, fields and
// references second).
#include "engine/assets/TemplateLibrary.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "engine/assets/FieldReader.h"
#include "engine/assets/detail/FieldSource.h"
#include "engine/assets/detail/JsonRecordReader.h"
#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"

namespace Engine {

using nlohmann::json;

namespace {

constexpr std::string_view LogTag = "Assets";
// Deeper trees (or prefab chains) are refused rather than risk the stack on a
// hostile file.
constexpr int MaxDepth = 64;

// fields keeps the component's whole JSON object, "type" included, until the second pass of Build
// reads it.
struct ComponentSpec {
    std::string type;
    json fields;
    std::string location; // "children[0].components[1]"
};

// The optionals keep "not written" apart from a written value. That matters for a prefab node,
// where a missing key must leave what the nested template set. An empty prefab means the node
// creates a plain object.
struct NodeSpec {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vector3> position;
    std::optional<Vector3> rotation; // Euler degrees
    std::optional<Vector3> scale;
    std::string prefab;
    std::vector<ComponentSpec> components;
    std::vector<NodeSpec> children;
    std::string location; // "" for the root, "children[1]" below
};

// Gives "children[0].name" below the root and plain "name" at the root, without a leading dot.
std::string Join(const std::string& location, const std::string& key)
{
    return location.empty() ? key : location + "." + key;
}

std::string LastSegment(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// --- parsing ---------------------------------------------------------------------------

class Parser {
public:
    explicit Parser(const std::string& path)
        : _path(path)
    {
    }

    // Parsing stops at the first structural fault, unlike JsonRecordReader, which collects them.
    // Being noreturn, it lets the checks below stand as plain ifs with no return after them.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const
    {
        throw AssetError(_path, field, problem);
    }

    Vector3 ReadVector(const json& value, const std::string& field) const
    {
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        std::string why;
        bool ok = value.is_array() && value.size() == 3;
        // ok guards the indexing: a value that is not an array of three skips the loop, and a bad
        // element ends it. The reason in why is dropped, because the message shows the whole value
        // instead.
        for (std::size_t i = 0; ok && i < 3; ++i)
            ok = detail::ReadFloatValue(value[i], xyz[i], why) == detail::ValueRead::Ok;
        if (!ok)
            Fail(field, "expected [x, y, z], found " + value.dump());
        return Vector3(xyz[0], xyz[1], xyz[2]);
    }

    // Recurses through "children", extending location so that an error names a place such as
    // "children[1].children[0]". A root starts at depth 0, so a node at depth 64 is read and one
    // at 65 fails. Unknown keys are logged and skipped, while a known key with a bad value throws.
    NodeSpec ReadNode(const json& node, const std::string& location, int depth) const
    {
        if (depth > MaxDepth)
            Fail(location, "the tree is deeper than " + std::to_string(MaxDepth) + " levels");
        if (!node.is_object())
            Fail(location.empty() ? std::string("(root)") : location, "expected an object");
        NodeSpec spec;
        spec.location = location;
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const json& value = it.value();
            const std::string field = Join(location, key);
            if (key == "name") {
                if (!value.is_string())
                    Fail(field, "expected a string");
                spec.name = value.get<std::string>();
            } else if (key == "tag") {
                if (!value.is_string())
                    Fail(field, "expected a string");
                spec.tag = value.get<std::string>();
            } else if (key == "layer") {
                std::string why;
                int layer = 0;
                if (detail::ReadIntValue(value, layer, why, 0, 31) != detail::ValueRead::Ok)
                    Fail(field, "expected a layer number 0..31, found " + value.dump());
                spec.layer = layer;
            } else if (key == "active") {
                if (!value.is_boolean())
                    Fail(field, "expected true or false");
                spec.active = value.get<bool>();
            } else if (key == "prefab") {
                // The kind is tested first because get<std::string>() throws on another kind.
                // Whether the prefab exists is found out when the template is built.
                if (!value.is_string() || !AssetDatabase::IsValidPath(value.get<std::string>()))
                    Fail(field, "expected a resource path, found " + value.dump());
                spec.prefab = value.get<std::string>();
            } else if (key == "transform") {
                ReadTransform(value, field, spec);
            } else if (key == "components") {
                if (!value.is_array())
                    Fail(field, "expected an array");
                for (std::size_t i = 0; i < value.size(); ++i)
                    spec.components.push_back(ReadComponent(value[i], field + "[" + std::to_string(i) + "]"));
            } else if (key == "children") {
                if (!value.is_array())
                    Fail(field, "expected an array");
                for (std::size_t i = 0; i < value.size(); ++i)
                    spec.children.push_back(ReadNode(value[i], field + "[" + std::to_string(i) + "]", depth + 1));
            } else {
                Log::Warning(LogTag, _path + ": " + field + ": unknown key, ignored");
            }
        }
        return spec;
    }

private:
    void ReadTransform(const json& value, const std::string& field, NodeSpec& spec) const
    {
        if (!value.is_object())
            Fail(field, "expected an object");
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string part = field + "." + it.key();
            if (it.key() == "position")
                spec.position = ReadVector(it.value(), part);
            else if (it.key() == "rotation")
                spec.rotation = ReadVector(it.value(), part);
            else if (it.key() == "scale")
                spec.scale = ReadVector(it.value(), part);
            else
                Log::Warning(LogTag, _path + ": " + part + ": unknown key, ignored");
        }
    }

    // Checks that a type is named, not that it is registered; CreateNode looks it up, so a
    // template with an unknown type parses and then fails to build.
    ComponentSpec ReadComponent(const json& value, const std::string& location) const
    {
        if (!value.is_object())
            Fail(location, "expected an object");
        auto type = value.find("type");
        if (type == value.end() || !type->is_string() || type->get<std::string>().empty())
            Fail(Join(location, "type"), "every component needs a \"type\"");
        ComponentSpec spec;
        spec.type = type->get<std::string>();
        // A deep copy, needed because the parsed document is a local of TemplateLibrary::Parse and
        // is gone before Build runs.
        spec.fields = value;
        spec.location = location;
        return spec;
    }

    // A reference, so the path string has to outlive the parser; Parse keeps it in a local
    // declared before it.
    const std::string& _path;
};

} // namespace

// --- the template -----------------------------------------------------------------------

namespace detail {

// Holds the parsed trees, which Build leaves unchanged, so one template can be built many times.
// It keeps a reference to the library for loading prefabs and finding component types, so the
// library has to outlive it.
class JsonTemplate final : public Template {
public:
    JsonTemplate(std::string path, std::vector<NodeSpec> roots, bool severalRoots, TemplateLibrary& library)
        : _path(std::move(path))
        , _roots(std::move(roots))
        , _severalRoots(severalRoots)
        , _library(library)
    {
    }

    const std::string& Path() const override { return _path; }
    bool SeveralRoots() const { return _severalRoots; }
    // Needs at least one root. "objects": [] gives a template with none, so ask SeveralRoots
    // first, as CreateNode does.
    const NodeSpec& Root() const { return _roots.front(); }

    std::vector<Object*> Build(World& world, Object* parent) const override;

private:
    // One component whose fields wait for the second pass. It owns nothing: spec and templatePath
    // point into a template, scope into BuildContext::scopes and entry into the registry, so these
    // must stay put until the reads are done.
    struct PendingRead {
        Component* component;
        const ComponentSpec* spec;
        const ComponentRegistry::Entry* entry;
        const TemplateScope* scope;
        Object* holder;
        const std::string* templatePath;
    };
    struct BuildContext {
        World& world;
        // A deque because emplace_back leaves references to its elements valid. With a vector,
        // adding a nested scope could move the scopes that pending reads point to.
        std::deque<TemplateScope> scopes;
        std::vector<PendingRead> reads;
        std::vector<std::shared_ptr<const Template>> nested; // kept alive for the reads
        // The templates being expanded right now, outermost first; a path is taken off again once
        // its objects exist, so using the same prefab twice side by side is no cycle.
        std::vector<std::string> prefabChain;
    };

    Object* CreateNode(BuildContext& context, const NodeSpec& spec, Object* parent, const TemplateScope& scope,
        const std::string& templatePath, bool isRoot) const;
    static void ApplyPose(Object& object, const NodeSpec& spec);

    std::string _path;
    std::vector<NodeSpec> _roots;
    bool _severalRoots;
    TemplateLibrary& _library;
};

// Sets just the keys the node wrote. On a prefab node it runs a second time on the same object, so
// a node with only a position moves the nested root and keeps its name, rotation and scale.
void JsonTemplate::ApplyPose(Object& object, const NodeSpec& spec)
{
    if (spec.name)
        object.SetName(*spec.name);
    if (spec.tag)
        object.SetTag(*spec.tag);
    if (spec.layer)
        object.SetLayer(*spec.layer);
    Transform& transform = object.GetTransform();
    if (spec.position)
        transform.SetLocalPosition(*spec.position);
    if (spec.rotation)
        transform.SetLocalRotation(Quaternion::Euler(*spec.rotation));
    if (spec.scale)
        transform.SetLocalScale(*spec.scale);
    if (spec.active)
        object.SetActive(*spec.active);
}

// Creates the object for one node, its components, then its children, and queues the component
// fields instead of reading them. For a prefab the nested template creates the object in the same
// context but under its own scope and path. The components and children written on the prefab node
// are then added to that object and belong to the outer scope.
Object* JsonTemplate::CreateNode(BuildContext& context, const NodeSpec& spec, Object* parent,
    const TemplateScope& scope, const std::string& templatePath, bool isRoot) const
{
    Object* object = nullptr;
    if (!spec.prefab.empty()) {
        const std::string field = Join(spec.location, "prefab");
        // If A uses B and B uses A, the chain holds A and B when A turns up again, and the message
        // reads "prefab cycle: A -> B -> A". Without this check the recursion would run on to the
        // nesting limit.
        if (std::find(context.prefabChain.begin(), context.prefabChain.end(), spec.prefab) != context.prefabChain.end()
            || spec.prefab == _path) {
            std::string chain;
            for (const std::string& step : context.prefabChain)
                chain += step + " -> ";
            throw AssetError(templatePath, field, "prefab cycle: " + chain + spec.prefab);
        }
        // Separate from the tree depth checked in ReadNode, which counts within one template. The
        // chain includes the outermost template, so 63 prefabs can nest inside it.
        if (context.prefabChain.size() >= static_cast<std::size_t>(MaxDepth))
            throw AssetError(templatePath, field, "prefabs nested too deep");
        std::shared_ptr<const Template> loaded;
        try {
            loaded = _library.Load(spec.prefab);
        } catch (const AssetError& error) {
            // Rewrapped so that the error names the node that uses the prefab, with the cause from
            // the prefab's own path kept in the text.
            throw AssetError(templatePath, field, std::string("cannot use prefab: ") + error.what());
        }
        // Load returns the base type, but Root and CreateNode belong to JsonTemplate. A template
        // with several roots is refused because the node stands for one object.
        const auto* nested = dynamic_cast<const JsonTemplate*>(loaded.get());
        if (!nested || nested->SeveralRoots())
            throw AssetError(templatePath, field, "'" + spec.prefab + "' is not a single-object template");
        context.nested.push_back(loaded);
        TemplateScope& nestedScope = context.scopes.emplace_back();
        context.prefabChain.push_back(spec.prefab);
        object = nested->CreateNode(context, nested->Root(), parent, nestedScope, nested->Path(), true);
        context.prefabChain.pop_back();
        // Pending reads already hold this scope's address, but its roots can be filled in late, as
        // the fields are read only after the whole tree exists.
        nestedScope.roots = {object};
        ApplyPose(*object, spec); // this node's own keys replace the nested root's
    } else {
        // An unnamed root is called after the last part of its template's path, "Cars/Red" giving
        // "Red". ApplyPose replaces that if the node has a name.
        object = context.world.CreateObject(isRoot ? LastSegment(templatePath) : std::string("Object"), parent);
        ApplyPose(*object, spec);
    }

    const ComponentRegistry& registry = _library.Registry();
    for (const ComponentSpec& component : spec.components) {
        const ComponentRegistry::Entry* entry = registry.Find(component.type);
        if (!entry)
            throw AssetError(
                templatePath, Join(component.location, "type"), "unknown component type '" + component.type + "'");
        Component& created = entry->create(*object);
        context.reads.push_back({&created, &component, entry, &scope, object, &templatePath});
    }
    for (const NodeSpec& child : spec.children)
        CreateNode(context, child, object, scope, templatePath, false);
    return object;
}

// The chain starts with this template's own path, so a prefab that leads back to it is caught. The
// roots share one scope, whose root list has to be complete before the loop over the pending reads
// begins.
std::vector<Object*> JsonTemplate::Build(World& world, Object* parent) const
{
    BuildContext context{world, {}, {}, {}, {_path}};
    TemplateScope& scope = context.scopes.emplace_back();
    scope.severalRoots = _severalRoots;
    std::vector<Object*> roots;
    for (const NodeSpec& root : _roots)
        roots.push_back(CreateNode(context, root, parent, scope, _path, true));
    scope.roots = roots;

    // Every object and component exists now, so references resolve.
    for (const PendingRead& read : context.reads) {
        FieldSource source;
        source.fields = &read.spec->fields;
        source.templatePath = read.templatePath;
        source.location = read.spec->location;
        source.typeName = read.entry->name;
        source.scope = read.scope;
        source.holder = read.holder;
        source.registry = &_library.Registry();
        source.database = &_library.Database();
        FieldReader reader(source);
        // An entry without a read function takes no fields, but still goes through the check for
        // unread ones below.
        if (read.entry->read) {
            try {
                read.entry->read(*read.component, reader);
            } catch (const AssetError&) {
                // An AssetError passes through unchanged, keeping the place it names. Other
                // exceptions carry no place, so the handler below adds the template path and the
                // component's location.
                throw;
            } catch (const std::exception& error) {
                throw AssetError(*read.templatePath, read.spec->location,
                    read.entry->name + " could not take its fields: " + error.what());
            }
        }
        for (const std::string& unread : reader.UnreadFields()) {
            // "type" is among the fields because ReadComponent copies the whole object; CreateNode
            // has already used it.
            if (unread != "type")
                Log::Warning(LogTag,
                    *read.templatePath + ": " + Join(read.spec->location, unread) + ": " + read.entry->name
                        + " has no such field");
        }
    }
    return roots;
}

} // namespace detail

// --- the library --------------------------------------------------------------------------

TemplateLibrary::TemplateLibrary(AssetDatabase& database, const ComponentRegistry& registry)
    : _database(database)
    , _registry(registry)
{
}

TemplateLibrary::~TemplateLibrary() = default;

// Turns text into a template without touching the cache or loading prefabs, so a missing prefab or
// a cycle does not show here but when the template is built.
std::shared_ptr<const Template> TemplateLibrary::Parse(std::string_view path, std::string_view jsonText)
{
    const std::string name(path);
    json document;
    try {
        document = json::parse(jsonText);
    } catch (const json::exception& error) {
        // Not only syntax: a number past the double range ("1e400") fails the
        // parse with out_of_range, and must be refused like any other bad text.
        throw AssetError(name, "", std::string("not valid JSON: ") + error.what());
    }
    const Parser parser(name);
    std::vector<NodeSpec> roots;
    bool severalRoots = false;
    // The presence of "objects" alone chooses the form with several roots, even for a list of one.
    // Other documents are read as a single node, and ReadNode refuses those that are not objects.
    if (document.is_object() && document.contains("objects")) {
        const json& objects = document["objects"];
        if (!objects.is_array())
            throw AssetError(name, "objects", "expected an array");
        severalRoots = true;
        for (std::size_t i = 0; i < objects.size(); ++i)
            roots.push_back(parser.ReadNode(objects[i], "objects[" + std::to_string(i) + "]", 0));
        if (document.size() > 1)
            Log::Warning(LogTag, name + ": keys beside \"objects\" are ignored");
    } else {
        roots.push_back(parser.ReadNode(document, "", 0));
    }
    return std::make_shared<detail::JsonTemplate>(name, std::move(roots), severalRoots, *this);
}

// Parses a path once and then hands out the same shared template. A failure throws before the
// cache is written, so the next call tries again.
std::shared_ptr<const Template> TemplateLibrary::Load(std::string_view path)
{
    if (auto it = _cache.find(path); it != _cache.end())
        return it->second;
    const std::string name(path);
    if (!AssetDatabase::IsValidPath(name))
        throw AssetError(name, "", "not a valid resource path");
    const std::optional<std::string> text = _database.LoadJsonText(name);
    if (!text)
        throw AssetError(name, "", "no template at this path");
    std::shared_ptr<const Template> parsed = Parse(name, *text);
    _cache.emplace(name, parsed);
    return parsed;
}

Object* TemplateLibrary::Instantiate(World& world, std::string_view path, Object* parent)
{
    // The temporary shared pointer lives to the end of the full expression, so the template stays
    // alive during the call.
    return world.Instantiate(*Load(path), parent);
}

// Maps a scene name such as "Track" to "Scenes/Track". An invalid path or a missing file gives
// null, while a file that is found but does not parse throws from Load. The function captures
// this, so it must not be called after the library is gone.
World::SceneSource TemplateLibrary::SceneSource()
{
    return [this](const std::string& sceneName) -> std::shared_ptr<const Template> {
        const std::string path = "Scenes/" + sceneName;
        if (!AssetDatabase::IsValidPath(path) || !_database.Resolve(path, {".json"}))
            return nullptr;
        return Load(path);
    };
}

// Leaves the world with a function that points back to this library, so the library has to live as
// long as the world may ask for scenes.
void TemplateLibrary::Install(World& world)
{
    world.SetSceneSource(SceneSource());
}

} // namespace Engine
