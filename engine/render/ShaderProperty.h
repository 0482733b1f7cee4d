#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Shader properties are addressed by name ("_Color", "_FillValue") or, on hot
// paths, by an integer id looked up once. Ids are stable for the life of the
// process and the same in every World, so components may keep them in statics.
class ShaderProperty {
public:
    // The id of `name`, allocating one the first time a name is seen. Thread-safe.
    static int ToId(std::string_view name);
    // The name behind an id; an empty string for an id never handed out.
    static std::string NameOf(int id);
};

} // namespace Engine
