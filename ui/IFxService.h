#pragma once

#include "core/IService.h"

namespace CodeBase::UI {

// The coin burst towards the coins counter; its operations come with the
// coin burst.
class IFxService : public Infrastructure::Services::IService { };

} // namespace CodeBase::UI
