#pragma once

#include "core/IService.h"

namespace CodeBase::UI {

// Makes the screen parts that are created on demand (toasts, score-feed
// records, pop-up windows). Its operations come with the screens that use
// them.
class IUIFactory : public Infrastructure::Services::IService { };

} // namespace CodeBase::UI
