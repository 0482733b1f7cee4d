#pragma once

namespace CodeBase::Logic::Track {

// A part that finds its drift zones on its own turns.
class IDriftZoneMaster {
public:
    virtual ~IDriftZoneMaster() = default;
    virtual void Create(float roadWidth) = 0;
};

} // namespace CodeBase::Logic::Track
