/*
 * Lays blocks out on pages placed side by side in a container and slides that container to bring
 * one page into view. Construct builds the pages and wires the arrows; ShowPage then records the
 * wanted page and refreshes dots and arrows at once, while Update moves the container towards it
 * frame by frame. The order of the blocks given to Construct decides both their page and the
 * lookup in ShowPageOf.
 */
#include "garage/ModelPages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::Garage {

// Even indices go left, odd ones right, and each pair moves down a row: index 5 gives x = 200 and
// y = 250 - 2 * 250 = -250.
Engine::Vector2 ModelPages::BlockPosition(int indexOnPage)
{
    const float x = indexOnPage % ColumnCount == 0 ? -CeilWidth : CeilWidth;
    const float y = CeilHeight - static_cast<float>(indexOnPage / ColumnCount) * CeilHeight;
    return {x, y};
}

void ModelPages::Construct(const std::vector<Engine::Object*>& blocks)
{
    Engine::Object* container = _container.Get() ? _container.Get() : GetObject();
    auto* view = GetComponent<Engine::RectTransform>();
    const Engine::Vector2 pageSize = view ? view->Size() : Engine::Vector2{800.0f, 750.0f};
    _pageWidth = pageSize.x;
    _pageCount = PageCountFor(static_cast<int>(blocks.size()));
    _blocks.assign(blocks.begin(), blocks.end());
    for (int page = 0; page < _pageCount; ++page) {
        Engine::Object* pageObject = GetWorld().CreateObject("Page " + std::to_string(page + 1), container);
        pageObject->SetLayer(GetObject()->Layer());
        auto& pageRect = pageObject->AddComponent<Engine::RectTransform>();
        pageRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        pageRect.SetSizeDelta(pageSize);
        // Page n stands n widths to the right, so shifting the container n widths to the left
        // centres it.
        pageRect.SetAnchoredPosition({static_cast<float>(page) * _pageWidth, 0.0f});
        // The blocks stand on a 2 x 3 grid of their own, scaled to the page.
        Engine::Object* content = GetWorld().CreateObject("Blocks", pageObject);
        content->SetLayer(GetObject()->Layer());
        auto& contentRect = content->AddComponent<Engine::RectTransform>();
        contentRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        contentRect.SetSizeDelta({CeilWidth * 4.0f, PageContentHeight});
        // Scaled by height alone: a page 600 high gives 0.8, so rows 250 apart appear 200 apart
        // while block positions stay in grid units.
        const float scale = pageSize.y / PageContentHeight;
        content->GetTransform().SetLocalScale({scale, scale, 1.0f});
        const int first = page * ModelsPerPage;
        // The last page may be partly filled: with 7 blocks, page 1 runs from index 6 up to 7.
        const int last = std::min(first + ModelsPerPage, static_cast<int>(blocks.size()));
        for (int i = first; i < last; ++i) {
            Engine::Object* block = blocks[static_cast<std::size_t>(i)];
            block->GetTransform().SetParent(&content->GetTransform(), false);
            if (auto* rect = block->GetComponent<Engine::RectTransform>())
                rect->SetAnchoredPosition(BlockPosition(i - first));
        }
    }
    if (PageIndicator* indicator = _indicator.Get())
        indicator->Setup(_pageCount);
    if (PageListButton* previous = _previousButton.Get())
        previous->SetCallback([this] { ShowPage(_currentPage - 1); });
    if (PageListButton* next = _nextButton.Get())
        next->SetCallback([this] { ShowPage(_currentPage + 1); });
    ShowPage(0, true);
}

void ModelPages::ShowPage(int page, bool instant)
{
    // The arrows pass the neighbouring page unchecked, so the range is enforced here; an empty
    // list stays on page 0.
    _currentPage = _pageCount > 0 ? std::clamp(page, 0, _pageCount - 1) : 0;
    if (PageIndicator* indicator = _indicator.Get())
        indicator->SetPageIndex(_currentPage);
    UpdateArrows();
    if (instant)
        if (Engine::Object* container = _container.Get())
            if (auto* rect = container->GetComponent<Engine::RectTransform>())
                rect->SetAnchoredPosition({-static_cast<float>(_currentPage) * _pageWidth, rect->AnchoredPosition().y});
}

void ModelPages::ShowPageOf(const Engine::Object* block, bool instant)
{
    const auto found = std::find(_blocks.begin(), _blocks.end(), block);
    if (found != _blocks.end())
        ShowPage(static_cast<int>(found - _blocks.begin()) / ModelsPerPage, instant);
}

void ModelPages::UpdateArrows()
{
    if (PageListButton* previous = _previousButton.Get())
        previous->GetObject()->SetActive(_currentPage > 0);
    if (PageListButton* next = _nextButton.Get())
        next->GetObject()->SetActive(_currentPage + 1 < _pageCount);
}

void ModelPages::Update()
{
    Engine::Object* container = _container.Get();
    auto* rect = container ? container->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect)
        return;
    const float target = -static_cast<float>(_currentPage) * _pageWidth;
    const Engine::Vector2 at = rect->AnchoredPosition();
    if (at.x == target)
        return;
    // With a target of -800 the container goes 0, -200, -350 and so on. Steps shrink without end,
    // so the last unit is snapped, which also lets the exact comparison above stop the movement.
    const float next = std::abs(target - at.x) < 1.0f ? target : at.x + (target - at.x) * PageGlide;
    rect->SetAnchoredPosition({next, at.y});
}

} // namespace CodeBase::Garage
