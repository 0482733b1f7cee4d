#pragma once

namespace CodeBase::Logic::Track {

// Builds a part's road collision surfaces for a road width (metres); the part
// builder calls it once per part, on the part's root.
class ITrackPartRoadCollider {
public:
    virtual ~ITrackPartRoadCollider() = default;
    virtual void Construct(float roadWidth) = 0;
};

} // namespace CodeBase::Logic::Track
