#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "garage/GarageFwd.h"
#include "garage/GarageButton.h"
#include "garage/PageIndicator.h"

namespace CodeBase::Garage {

// A list of blocks on pages of six (three rows of two), one page in view,
// turned by the arrows beside it; shared by the car list and the gift list.
// The pages are laid out once, when the list first runs.
class ModelPages final : public Engine::Component {
public:
    static constexpr int ModelsPerPage = 6;
    static constexpr int ColumnCount = 2;
    static constexpr float CeilWidth = 200.0f; // block centres: x = -200 or +200
    static constexpr float CeilHeight = 250.0f; // rows at y = 250, 0, -250
    static constexpr float PageContentHeight = 750.0f; // the blocks' own area, scaled to the page
    static constexpr float PageGlide = 0.25f; // share of the way to the page per frame

    // Authored.
    Engine::Handle<Engine::Object> _container; // holds the pages side by side
    Engine::Handle<PageIndicator> _indicator;
    Engine::Handle<PageListButton> _previousButton;
    Engine::Handle<PageListButton> _nextButton;

    // `blocks`: each a block of the list (a CarModelBlock or a GiftBlock).
    void Construct(const std::vector<Engine::Object*>& blocks);
    static int PageCountFor(int blocks) { return (blocks + ModelsPerPage - 1) / ModelsPerPage; }
    // Where block i of a page stands, canvas units of the page's content.
    static Engine::Vector2 BlockPosition(int indexOnPage);

    int PageCount() const { return _pageCount; }
    int CurrentPage() const { return _currentPage; }
    // Turns to the page (clamped); `instant` skips the glide.
    void ShowPage(int page, bool instant = false);
    // Turns to the page holding that block, if it is one of the list's.
    void ShowPageOf(const Engine::Object* block, bool instant = false);

    void Update() override;

private:
    void UpdateArrows();

    int _pageCount = 0;
    int _currentPage = 0;
    float _pageWidth = 0.0f;
    std::vector<const Engine::Object*> _blocks;
};

} // namespace CodeBase::Garage
