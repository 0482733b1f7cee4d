#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Garage {

// The row of page dots under a paged list, with a marker on the current
// page. Hidden when there is only one page.
class PageIndicator final : public Engine::Component {
public:
    static constexpr float HorizontalSpace = 50.0f; // canvas units between dots

    // Authored.
    Engine::SpritePtr _dotSprite;
    Engine::Color _dotColor{1.0f, 1.0f, 1.0f, 0.35f};
    Engine::Color _selectedDotColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _dotSize = 22.0f;

    void Setup(int pagesCount);
    void SetPageIndex(int index);
    int DotsCount() const { return static_cast<int>(_dots.size()); }
    // The marker's x, canvas units (0 without a marker).
    float MarkerX() const;

private:
    Engine::Object* MakeDot(const char* name, const Engine::Color& color, float size);

    std::vector<Engine::Handle<Engine::Object>> _dots;
    Engine::Handle<Engine::Object> _selectedDot;
};

} // namespace CodeBase::Garage
