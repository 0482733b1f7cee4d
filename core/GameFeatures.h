#pragma once

namespace CodeBase::StaticData {

// Fixed switches of optional gameplay features. A component whose feature is
// off disables itself (or hides its object) when it is created.
struct GameFeatures {
    static constexpr bool StuntAIEnabled = true; // rival stunts
    static constexpr bool ReverseDriveControlEnabled = true; // reverse driving and reverse tricks
    static constexpr bool Eliminator = true; // car elimination
    static constexpr bool PerformanceUpgrades = false; // performance specs for computer drivers' speed
};

} // namespace CodeBase::StaticData
