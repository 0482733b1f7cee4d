#pragma once

#include <functional>

#include "ui/UiButton.h"

namespace CodeBase::UI {

// The home screen's garage button. The gameplay scene's root says where a
// click leads (into the garage); until then a click does nothing.
class CarShopButton final : public UiButton {
public:
    void SetCallback(std::function<void()> callback)
    {
        FetchComponents();
        _callback = std::move(callback);
    }

protected:
    void OnButtonClick() override
    {
        if (_callback)
            _callback();
    }

private:
    std::function<void()> _callback;
};

} // namespace CodeBase::UI
