#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/AssetsFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace Engine {

namespace detail {
struct FieldSource;
}

// Reads the authored fields of one component (or one nested record) of a
// template, for the component registry's readers. Each reader takes the field
// name and the member to fill:
//   - the field is absent (or null for a scalar): the member keeps its value
//     (the constructor's default) and the call returns false;
//   - the field holds the right kind of value: the member is set, true;
//   - anything else (a string where a number belongs, a reference to nothing)
//     throws AssetError naming the template's path and the field.
//
// Authored forms:
//   Float/Double/Int   numbers (Int: a whole number)      Bool   true/false
//   String             "text"                              Vector2/3  [x, y(, z)]
//   Color              [r, g, b] or [r, g, b, a] (0..1), or "#RRGGBB" / "#RRGGBBAA"
//   ObjectRef          {"ref": "Body/Wheels"} or "Body/Wheels"; null: no object.
//                      A path is made of child names from the template's root
//                      ("" is the root itself); one starting with "./" or "../"
//                      starts at the object holding the component. It cannot
//                      leave the template.
//   ComponentRef<T>    {"ref": "Body/Wheels", "component": "VehicleWheels"}: the
//                      first component of that registered type (or, without
//                      "component", the first T) on the object.
//   AssetPath          "UI/Icons/Coin": a resource path that must exist.
//   Asset<T>           a resource path, loaded through the AssetDatabase.
//   arrays             [ ... ] of the element form; Record/Records: {...} / [{...}].
class FieldReader {
public:
    // The template's resource path and where these fields sit in it
    // ("children[0].components[1]").
    const std::string& TemplatePath() const;
    const std::string& Location() const;
    // The registered type name of the component being read ("" for a record).
    const std::string& TypeName() const;

    bool Has(std::string_view field) const;

    // --- scalars -----------------------------------------------------------------
    bool Float(std::string_view field, float& target);
    bool Double(std::string_view field, double& target);
    bool Int(std::string_view field, int& target);
    bool Bool(std::string_view field, bool& target);
    bool String(std::string_view field, std::string& target);
    bool Vector2(std::string_view field, Engine::Vector2& target);
    bool Vector3(std::string_view field, Engine::Vector3& target);
    bool Color(std::string_view field, Engine::Color& target);

    // --- references -------------------------------------------------------------
    bool ObjectRef(std::string_view field, Object*& target);
    bool ObjectRef(std::string_view field, Handle<Object>& target);
    template <typename T> bool ComponentRef(std::string_view field, T*& target);
    template <typename T> bool ComponentRef(std::string_view field, Handle<T>& target);
    bool AssetPath(std::string_view field, std::string& target);
    template <typename T> bool Asset(std::string_view field, std::shared_ptr<T>& target);

    // --- arrays -------------------------------------------------------------------
    bool Floats(std::string_view field, std::vector<float>& target);
    bool Ints(std::string_view field, std::vector<int>& target);
    bool Bools(std::string_view field, std::vector<bool>& target);
    bool Strings(std::string_view field, std::vector<std::string>& target);
    bool Vector3s(std::string_view field, std::vector<Engine::Vector3>& target);
    bool Colors(std::string_view field, std::vector<Engine::Color>& target);
    bool ObjectRefs(std::string_view field, std::vector<Object*>& target);
    template <typename T> bool ComponentRefs(std::string_view field, std::vector<T*>& target);
    bool AssetPaths(std::string_view field, std::vector<std::string>& target);

    // --- nested records -----------------------------------------------------------
    // A JSON object field, read by read with a reader positioned on it.
    bool Record(std::string_view field, const std::function<void(FieldReader&)>& read);
    // A JSON array of objects, one call per element in order.
    bool Records(std::string_view field, const std::function<void(FieldReader&, std::size_t index)>& read);

    // Rejects a value the reader found unusable (a negative count, an unknown
    // name): throws AssetError naming the path and the field.
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

    // For the template reader.
    explicit FieldReader(const detail::FieldSource& source);
    ~FieldReader();
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;
    // Fields of the JSON object that no reader asked for.
    std::vector<std::string> UnreadFields() const;

private:
    using Matcher = bool (*)(const Component*);
    // The shared walk behind every reference reader: without a matcher a
    // reference names an Object, with one a Component on it (type-erased here
    // so the header needs neither JSON nor a template per kind).
    bool ResolveOne(std::string_view field, void*& target, Matcher matches, const std::type_info* type);
    bool ResolveEach(std::string_view field, std::vector<void*>& target, Matcher matches, const std::type_info* type);
    bool ResolveComponent(std::string_view field, Component*& target, Matcher matches, const std::type_info& type);
    bool ResolveComponents(
        std::string_view field, std::vector<Component*>& target, Matcher matches, const std::type_info& type);
    bool LoadAsset(std::string_view field, std::shared_ptr<void>& target,
        const std::function<std::shared_ptr<void>(AssetDatabase&, const std::string&)>& load);

    const detail::FieldSource& _source;
    std::vector<std::string> _asked;
};

// --- template definitions ------------------------------------------------------

template <typename T> bool FieldReader::ComponentRef(std::string_view field, T*& target)
{
    Component* found = nullptr;
    if (!ResolveComponent(
            field, found, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, typeid(T)))
        return false;
    target = found ? dynamic_cast<T*>(found) : nullptr;
    return true;
}

template <typename T> bool FieldReader::ComponentRef(std::string_view field, Handle<T>& target)
{
    T* found = nullptr;
    if (!ComponentRef(field, found))
        return false;
    target = MakeHandle(found);
    return true;
}

template <typename T> bool FieldReader::ComponentRefs(std::string_view field, std::vector<T*>& target)
{
    std::vector<Component*> found;
    if (!ResolveComponents(
            field, found, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, typeid(T)))
        return false;
    target.clear();
    for (Component* component : found)
        target.push_back(component ? dynamic_cast<T*>(component) : nullptr);
    return true;
}

} // namespace Engine

#include "engine/assets/AssetDatabase.h"

namespace Engine {

template <typename T> bool FieldReader::Asset(std::string_view field, std::shared_ptr<T>& target)
{
    std::shared_ptr<void> loaded;
    if (!LoadAsset(field, loaded, [](AssetDatabase& database, const std::string& path) -> std::shared_ptr<void> {
            return database.Load<T>(path);
        }))
        return false;
    target = std::static_pointer_cast<T>(loaded);
    return true;
}

} // namespace Engine
