#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// Bit set of layers: bit n stands for layer n. Ray casts, overlaps and the
// car's ground ray take one of these.
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;

// The names of the 32 physics layers. An object's layer is a plain number
// (Object::layer, 0..31); this table is what lets content and game code say
// "OpponentCar" instead of 9. Layer 0 is "Default" and cannot be renamed; every
// other name is data that the game registers at start-up.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;

    Layers();

    // --- naming ---------------------------------------------------------------
    // Gives `layer` a name. Returns false, with a log line, for a number outside
    // 1..31, an empty name, or a name another layer already has. Naming a layer
    // with the name it already has is a no-op that succeeds.
    bool Set(int layer, std::string_view name);
    // The number of the layer called `name`, giving the first unnamed layer that
    // name when there is none yet; -1 (logged) when all 32 are taken or the name
    // is empty.
    int Add(std::string_view name);
    // Removes a name again (layer 0 keeps "Default").
    void Clear(int layer);

    // --- look-ups -------------------------------------------------------------
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed layer or a number outside 0..31.
    std::string_view LayerToName(int layer) const;
    // The mask of the named layers; names no layer has add nothing.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    static constexpr LayerMask MaskOf(int layer)
    {
        return layer >= 0 && layer < Count ? (LayerMask{1} << layer) : LayerMask{0};
    }

private:
    std::array<std::string, Count> _names;
};

} // namespace Engine
