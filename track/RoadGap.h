#pragma once

namespace CodeBase::Logic::Track {

// An authored cut in a part's road (a jump, a missing deck), as fractions
// 0..1 of the road. Gaps of MinLength or shorter are ignored.
struct RoadGap {
    static constexpr float MinLength = 0.001f;

    float From = 0.0f;
    float To = 0.0f;

    float Length() const { return To - From; }
    bool IsValid() const { return Length() > MinLength; }
};

} // namespace CodeBase::Logic::Track
