#pragma once

#include "engine/physics/Layers.h"

namespace CodeBase::Logic::Track {

// The physics layers that track content lives on. The numbers are fixed so
// that part templates can be built before any physics world exists; Register
// gives them their names in a world's layer table. The car's ground ray takes
// RoadMask(): everything a car may stand on.
struct TrackLayers {
    static constexpr int Road = 8; // "Road": the road's collision surfaces
    static constexpr int Ground = 12; // "Ground": flat scenery ground a car may land on
    static constexpr const char* RoadName = "Road";
    static constexpr const char* GroundName = "Ground";

    // Names the track layers in the table; false (logged by the table) when a
    // number already carries another name.
    static bool Register(Engine::Layers& layers);
    static constexpr Engine::LayerMask RoadMask()
    {
        return Engine::Layers::MaskOf(Road) | Engine::Layers::MaskOf(Ground);
    }
};

} // namespace CodeBase::Logic::Track
