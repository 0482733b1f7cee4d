/*
 * Applies the carousel's page size and content scale to one page, skipping whichever target is
 * absent.
 */
#include "ui/PageContent.h"

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace CodeBase::UI {

void PageContent::UpdateSize(Engine::Vector2 pageSize, float contentScale)
{
    if (!_layoutElement.Get())
        _layoutElement = Engine::MakeHandle(GetComponent<Engine::LayoutElement>());
    if (Engine::LayoutElement* element = _layoutElement.Get()) {
        element->SetPreferredWidth(pageSize.x);
        element->SetPreferredHeight(pageSize.y);
    }
    // Only the container is scaled; the page's own preferred size stays in unscaled view units.
    if (Engine::RectTransform* container = _container.Get())
        container->GetTransform().SetLocalScale(Engine::Vector3::One() * contentScale);
}

} // namespace CodeBase::UI
