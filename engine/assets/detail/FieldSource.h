#pragma once

// What a FieldReader reads from. Included only by the assets facility's .cpp
// files: it brings in nlohmann-json.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetsFwd.h"
#include "engine/scene/SceneFwd.h"

namespace Engine::detail {

// The objects a template's references are relative to: one root, or several
// top-level objects (a scene) whose names start every path.
struct TemplateScope {
    std::vector<Object*> roots;
    bool severalRoots = false;
};

struct FieldSource {
    const nlohmann::json* fields = nullptr; // a JSON object
    const std::string* templatePath = nullptr;
    std::string location; // "children[0].components[1]"
    std::string typeName; // registered component type; "" for a record
    const TemplateScope* scope = nullptr;
    Object* holder = nullptr; // the object whose component is read
    const ComponentRegistry* registry = nullptr;
    AssetDatabase* database = nullptr;
};

} // namespace Engine::detail
