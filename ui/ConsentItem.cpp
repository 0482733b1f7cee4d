#include "ui/ConsentItem.h"

#include "ui/Toggle.h"

namespace CodeBase::UI {

void ConsentItem::Initialize(bool isGiven)
{
    Toggle* toggle = _toggle.Get();
    if (!toggle)
        return;
    if (isGiven)
        toggle->On();
    else
        toggle->Off();
    // Installed after the switch, so the initial state raises nothing.
    toggle->Changed = [this] {
        if (Changed)
            Changed();
    };
}

bool ConsentItem::IsGiven() const
{
    const Toggle* toggle = _toggle.Get();
    return toggle && toggle->IsOn();
}

} // namespace CodeBase::UI
