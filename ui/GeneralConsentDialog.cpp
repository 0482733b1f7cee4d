/*
 * Wires the single button to closing the dialog and then notifying the caller.
 */
#include "ui/GeneralConsentDialog.h"

#include "ui/SimpleButton.h"

namespace CodeBase::UI {

ConsentDialog& GeneralConsentDialog::Initialize(std::function<void()> closeCallback)
{
    _closeCallback = std::move(closeCallback);
    if (SimpleButton* confirm = _confirmButton.Get())
        confirm->SetClickCallback([this] { Accept(); });
    return *this;
}

void GeneralConsentDialog::Accept()
{
    // A second click while the dialog closes is ignored, so the callback cannot run twice.
    if (IsClosing())
        return;
    Close();
    if (auto callback = std::exchange(_closeCallback, {}))
        callback();
}

} // namespace CodeBase::UI
