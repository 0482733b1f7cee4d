/*
 * Applies one call to all the localized labels found under a root object.
 */
#include "ui/LocalizedLabels.h"

#include "engine/scene/Object.h"
#include "ui/LocalizedLabel.h"

namespace CodeBase::UI {

void LocalizedLabels::Bind(Engine::Object& root, Services::Localization::ILocalizationService& localization)
{
    for (LocalizedLabel* label : root.GetComponentsInChildren<LocalizedLabel>(true))
        label->Construct(localization);
}

void LocalizedLabels::Refresh(Engine::Object& root)
{
    // A label that was never bound has no service and skips this, so Bind has to come first.
    for (LocalizedLabel* label : root.GetComponentsInChildren<LocalizedLabel>(true))
        label->Refresh();
}

} // namespace CodeBase::UI
