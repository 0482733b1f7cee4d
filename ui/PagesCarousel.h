#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "ui/SnapScrollHorizontal.h"

namespace CodeBase::UI {

// Beside a paged scroll: sizes every page to the view (its content scaled
// by the view's height over the height it was designed for) and keeps the
// scroll's page count to the pages that are active, going back to the
// first page when that count changes.
class PagesCarousel : public Engine::Component {
public:
    float _defaultHeight = 965.0f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    int PagesCount() const { return _pagesCount; }

private:
    int CountActivePages() const;

    Engine::Handle<SnapScrollHorizontal> _scroll;
    int _pagesCount = 0;
};

} // namespace CodeBase::UI
