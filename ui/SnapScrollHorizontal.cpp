/*
 * Keeps a current page and a target position, and eases the view towards that target in Update.
 * Buttons and drags both end in ChangePage, which moves the target, selects the dot and raises
 * PageChanged. A drag suspends the easing until it ends. Positions are normalized, with the pages
 * spread evenly from 0 to 1 by the length UpdatePagesCount works out.
 */
#include "ui/SnapScrollHorizontal.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/IPageIndicator.h"

namespace CodeBase::UI {

void SnapScrollHorizontal::Awake()
{
    if (!_scrollRect.Get())
        _scrollRect = Engine::MakeHandle(GetComponent<Engine::ScrollRect>());
}

void SnapScrollHorizontal::Construct(int pagesCount, bool useIndicator)
{
    SetupButtons();
    UpdatePagesCount(pagesCount, useIndicator, false);
}

void SnapScrollHorizontal::SetupButtons()
{
    // Dropped first, so a button that was swapped or is gone keeps no old subscription.
    _next.Reset();
    _prev.Reset();
    if (Engine::Button* next = _nextPageButton.Get())
        _next = next->OnClick().Subscribe([this] { NextPage(); });
    if (Engine::Button* prev = _prevPageButton.Get())
        _prev = prev->OnClick().Subscribe([this] { PrevPage(); });
}

void SnapScrollHorizontal::UpdatePagesCount(int pagesCount, bool useIndicator, bool reset)
{
    // Counts below 1 become 1. Five pages give a length of 1 / 4 = 0.25.
    _pagesCount = std::max(1, pagesCount);
    _useIndicator = useIndicator;
    // One page has nowhere to go: its length stays 1 rather than dividing by
    // zero, so a drag of it always glides back.
    _pageLength = _pagesCount > 1 ? 1.0f / static_cast<float>(_pagesCount - 1) : 1.0f;
    if (reset) {
        // Written directly instead of through ChangePage, so the view jumps to the start and
        // PageChanged stays silent.
        if (Engine::ScrollRect* scroll = _scrollRect.Get())
            scroll->SetHorizontalNormalizedPosition(0.0f);
        _currentPage = 1;
        _targetPosition = 0.0f;
    }
    _currentPage = std::min(_currentPage, _pagesCount);
    const bool paged = _pagesCount > 1;
    if (Engine::Button* next = _nextPageButton.Get())
        next->GetObject()->SetActive(paged);
    if (Engine::Button* prev = _prevPageButton.Get())
        prev->GetObject()->SetActive(paged);
    if (_pageIndicator)
        _pageIndicator->Setup(_pagesCount);
}

void SnapScrollHorizontal::NextPage()
{
    if (_currentPage < _pagesCount)
        ChangePage(_currentPage + 1);
}

void SnapScrollHorizontal::PrevPage()
{
    if (_currentPage > 1)
        ChangePage(_currentPage - 1);
}

Engine::Vector2 SnapScrollHorizontal::GetPreferredPageSize() const
{
    const Engine::ScrollRect* scroll = _scrollRect.Get();
    const auto* rect = scroll ? scroll->GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->Size() : Engine::Vector2{};
}

float SnapScrollHorizontal::Position() const
{
    const Engine::ScrollRect* scroll = _scrollRect.Get();
    return scroll ? scroll->HorizontalNormalizedPosition() : 0.0f;
}

void SnapScrollHorizontal::Update()
{
    if (!_isUpdateSnapping)
        return;
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) {
        const float p = scroll->HorizontalNormalizedPosition();
        // Covers a fifth of the remaining way: from 0 towards 0.25 the view reaches 0.05, then
        // 0.09.
        scroll->SetHorizontalNormalizedPosition(p + (_targetPosition - p) * SnapSmooth);
    }
}

void SnapScrollHorizontal::OnBeginDrag(Engine::PointerEventData&)
{
    // Easing would pull the view away from the finger.
    _isUpdateSnapping = false;
    _beginPosition = Position();
}

void SnapScrollHorizontal::OnEndDrag(Engine::PointerEventData&)
{
    _isUpdateSnapping = true;
    // Converts the drag to pages: with five pages, going from 0.25 to 0.325 gives 0.075 / 0.25 =
    // 0.3.
    const float pages = (Position() - _beginPosition) / _pageLength;
    if (std::abs(pages) < SlideThreshold)
        return;
    // Beyond the threshold only the sign counts, so a drag of 1.8 pages still turns one.
    if (pages > 0.0f && _currentPage < _pagesCount)
        ChangePage(_currentPage + 1);
    else if (pages < 0.0f && _currentPage >= 2)
        ChangePage(_currentPage - 1);
    // Otherwise the view glides back to the page it was on.
}

void SnapScrollHorizontal::ChangePage(int page)
{
    _currentPage = page;
    // Page 1 sits at 0, so page 3 of five is at 0.25 * 2 = 0.5.
    _targetPosition = _pageLength * static_cast<float>(_currentPage - 1);
    if (_useIndicator && _pageIndicator)
        _pageIndicator->Select(_currentPage - 1);
    PageChanged(_currentPage - 1);
}

void SnapScrollHorizontal::OnDestroy()
{
    _next.Reset();
    _prev.Reset();
}

} // namespace CodeBase::UI
