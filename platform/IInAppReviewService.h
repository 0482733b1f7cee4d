#pragma once

#include "core/IService.h"

namespace CodeBase::Platform {

// The store-review prompt after the wins at levels 3 and 20.
class IInAppReviewService : public Infrastructure::Services::IService {
public:
    virtual void Initialize() = 0;
    virtual bool MetCondition(bool levelComplete) const = 0;
    virtual bool IsLevelToShow() const = 0;
    virtual void LoadPopup() = 0;
    virtual void TryShowPopup() = 0;
};

} // namespace CodeBase::Platform
