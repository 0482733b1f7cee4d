/*
 * Keeps the table of layer names, in which an empty string marks a free number. Set and Add both
 * look a name up before writing it, so no two layers share one, and failures are logged and
 * returned instead of thrown.
 */
#include "engine/physics/Layers.h"

#include "engine/base/Log.h"

#include <fmt/format.h>

namespace Engine {

namespace {
constexpr std::string_view LogTag = "Physics";
}

Layers::Layers()
{
    _names[Default] = "Default";
}

bool Layers::Set(int layer, std::string_view name)
{
    if (layer <= Default || layer >= Count) {
        Log::Error(LogTag, fmt::format("layer {} cannot be named \"{}\" (only 1..31 can)", layer, name));
        return false;
    }
    if (name.empty()) {
        Log::Error(LogTag, fmt::format("layer {} cannot get an empty name", layer));
        return false;
    }
    int existing = NameToLayer(name);
    if (existing == layer)
        return true;
    if (existing >= 0) {
        Log::Error(LogTag, fmt::format("layer name \"{}\" is already layer {}", name, existing));
        return false;
    }
    // A layer that already has another name is simply renamed; its old name then finds nothing.
    _names[layer] = std::string(name);
    return true;
}

int Layers::Add(std::string_view name)
{
    if (name.empty()) {
        Log::Error(LogTag, "a layer needs a name");
        return -1;
    }
    if (int existing = NameToLayer(name); existing >= 0)
        return existing;
    for (int layer = Default + 1; layer < Count; ++layer) {
        if (_names[layer].empty()) {
            _names[layer] = std::string(name);
            return layer;
        }
    }
    Log::Error(LogTag, fmt::format("no free layer left for \"{}\"", name));
    return -1;
}

void Layers::Clear(int layer)
{
    if (layer > Default && layer < Count)
        _names[layer].clear();
}

int Layers::NameToLayer(std::string_view name) const
{
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // free layer.
    if (name.empty())
        return -1;
    for (int layer = 0; layer < Count; ++layer) {
        if (_names[layer] == name)
            return layer;
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) const
{
    if (layer < 0 || layer >= Count)
        return {};
    // The view points into the table, so it must not be kept across a Set or Clear of this layer.
    return _names[layer];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) const
{
    LayerMask mask = 0;
    // An unknown name gives -1, which MaskOf turns into 0.
    for (std::string_view name : names)
        mask |= MaskOf(NameToLayer(name));
    return mask;
}

} // namespace Engine
