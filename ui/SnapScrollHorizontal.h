#pragma once

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// Turns a horizontal scroll view into pages (the garage's car list): a drag
// moves at most one page and the view glides to the page, 0.2 of the way a
// frame; the next and previous buttons and the page dots follow the page.
// Pages are 1-based inside, PageChanged tells the 0-based page.
//
//     scroll.Construct(5, true);      // five pages, with dots
//     scroll.NextPage();              // page 2: glides to 0.25, PageChanged(1)
class SnapScrollHorizontal : public Engine::Component,
                             public Engine::IBeginDragHandler,
                             public Engine::IEndDragHandler {
public:
    static constexpr float SnapSmooth = 0.2f;
    static constexpr float SlideThreshold = 0.01f; // share of a page a drag must pass to count

    // Authored; the scroll view defaults to the one of this object.
    Engine::Handle<Engine::ScrollRect> _scrollRect;
    Engine::Handle<Engine::Button> _nextPageButton;
    Engine::Handle<Engine::Button> _prevPageButton;

    Engine::Event<int> PageChanged;

    // The dots, when the list has any (they outlive the scroll).
    void SetPageIndicator(IPageIndicator* indicator) { _pageIndicator = indicator; }

    void Construct(int pagesCount, bool useIndicator);
    void SetupButtons();
    void UpdatePagesCount(int pagesCount, bool useIndicator, bool reset);
    void NextPage();
    void PrevPage();
    Engine::Vector2 GetPreferredPageSize() const;

    int CurrentPage() const { return _currentPage; }
    int PagesCount() const { return _pagesCount; }
    float TargetPosition() const { return _targetPosition; }
    float PageLength() const { return _pageLength; }

    void Awake() override;
    void Start() override { _isUpdateSnapping = true; }
    void Update() override;
    void OnDestroy() override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

private:
    float Position() const;
    void ChangePage(int page);

    int _currentPage = 1;
    float _targetPosition = 0.0f;
    float _beginPosition = 0.0f;
    float _pageLength = 1.0f;
    int _pagesCount = 1;
    bool _isUpdateSnapping = false;
    bool _useIndicator = false;
    IPageIndicator* _pageIndicator = nullptr;
    Engine::Subscription _next;
    Engine::Subscription _prev;
};

} // namespace CodeBase::UI
