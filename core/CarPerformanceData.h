#pragma once

namespace CodeBase::Data {

// Upgrade levels of one owned car; all 0 for a car just obtained.
struct CarPerformanceData {
    int Speed = 0;
    int DriftAngle = 0;
    int Boost = 0;

    bool operator==(const CarPerformanceData&) const = default;
};

} // namespace CodeBase::Data
