/*
 * On Awake, scales all three axes by actual over authored height: a 1200-high panel designed for
 * 800 gets 1.5.
 */
#include "ui/UIContentScaler.h"

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::UI {

void UIContentScaler::Awake()
{
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect || _defaultHeight <= 0.0f)
        return;
    rect->GetTransform().SetLocalScale(Engine::Vector3::One() * (rect->Size().y / _defaultHeight));
}

} // namespace CodeBase::UI
