#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::UI {

// One page of a paged list: the carousel gives it the view's size and
// scales its content to the screen's height.
class PageContent : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> _container;
    // Defaults to the layout element of this object.
    Engine::Handle<Engine::LayoutElement> _layoutElement;

    void UpdateSize(Engine::Vector2 pageSize, float contentScale);
};

} // namespace CodeBase::UI
