#pragma once

#include <functional>

#include "platform/PlatformFwd.h"
#include "ui/UiButton.h"

namespace CodeBase::UI {

// Restarts the race just lost: one tap per visit (it greys out at once), the
// race-end ad step, then the restart itself (the game loop builds the same
// race again).
class RestartButton final : public UiButton {
public:
    void Construct(Platform::IAdService& adService, std::function<void()> restart);

    void OnEnable() override;

protected:
    void OnButtonClick() override;

private:
    Platform::IAdService* _adService = nullptr;
    std::function<void()> _restart;
};

} // namespace CodeBase::UI
