/*
 * Fits the pages to the scroll view and keeps the scroll's page count in step with the active
 * pages. Awake finds the scroll that the other steps use.
 */
#include "ui/PagesCarousel.h"

#include <vector>

#include "engine/scene/Object.h"
#include "ui/PageContent.h"

namespace CodeBase::UI {

void PagesCarousel::Awake()
{
    _scroll = Engine::MakeHandle(GetComponent<SnapScrollHorizontal>());
    if (SnapScrollHorizontal* scroll = _scroll.Get())
        scroll->SetupButtons();
}

void PagesCarousel::Start()
{
    SnapScrollHorizontal* scroll = _scroll.Get();
    if (!scroll)
        return;
    const Engine::Vector2 size = scroll->GetPreferredPageSize();
    // A 1200-high page with a default height of 800 gives a scale of 1.5.
    const float scale = _defaultHeight > 0.0f ? size.y / _defaultHeight : 1.0f;
    // Inactive pages are sized too, so one activated later already fits.
    for (PageContent* page : GetObject()->GetComponentsInChildren<PageContent>(true))
        page->UpdateSize(size, scale);
}

void PagesCarousel::OnEnable()
{
    const int count = CountActivePages();
    if (count != _pagesCount) {
        if (SnapScrollHorizontal* scroll = _scroll.Get())
            scroll->UpdatePagesCount(count, true, true);
    }
    _pagesCount = count;
}

int PagesCarousel::CountActivePages() const
{
    return static_cast<int>(GetObject()->GetComponentsInChildren<PageContent>(false).size());
}

} // namespace CodeBase::UI
