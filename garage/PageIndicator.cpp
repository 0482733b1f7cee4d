/*
 * Builds a centred row of dots, one per page, and moves a larger marker onto the current one.
 * Setup rebuilds the row from nothing and ends by putting the marker on the first dot; after that
 * SetPageIndex only copies a dot's position to the marker. Until Setup has made a row,
 * SetPageIndex does nothing and MarkerX gives 0.
 */
#include "garage/PageIndicator.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::Garage {

Engine::Object* PageIndicator::MakeDot(const char* name, const Engine::Color& color, float size)
{
    Engine::Object* dot = GetWorld().CreateObject(name, GetObject());
    dot->SetLayer(GetObject()->Layer());
    auto& rect = dot->AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({size, size});
    auto& image = dot->AddComponent<Engine::Image>();
    image.SetSprite(_dotSprite);
    image.SetColor(color);
    // Keeps the dots out of pointer hit tests, so they do not take touches.
    image.SetRaycastTarget(false);
    return dot;
}

void PageIndicator::Setup(int pagesCount)
{
    GetObject()->SetActive(pagesCount > 1);
    if (pagesCount <= 1)
        return;
    for (auto& dot : _dots)
        GetWorld().Destroy(dot.Get());
    _dots.clear();
    GetWorld().Destroy(_selectedDot.Get());
    for (int i = 0; i < pagesCount; ++i) {
        Engine::Object* dot = MakeDot("Dot", _dotColor, _dotSize);
        // Centres the row on x = 0: three pages give -50, 0 and 50, two pages give -25 and 25.
        const float x = static_cast<float>(i) * HorizontalSpace
            - static_cast<float>(pagesCount - 1) * HorizontalSpace / 2.0f;
        dot->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({x, 0.0f});
        _dots.push_back(Engine::MakeHandle(dot));
    }
    // After the dots, so it draws over them.
    _selectedDot = Engine::MakeHandle(MakeDot("SelectedDot", _selectedDotColor, _dotSize * 1.3f));
    SetPageIndex(0);
}

void PageIndicator::SetPageIndex(int index)
{
    Engine::Object* marker = _selectedDot.Get();
    if (!marker || _dots.empty())
        return;
    // An index past either end lands on the nearest dot: with three dots, 7 becomes 2 and -1
    // becomes 0. The empty check above must stay, because std::clamp needs an upper bound that is
    // not below the lower one.
    const int clamped = std::clamp(index, 0, static_cast<int>(_dots.size()) - 1);
    Engine::Object* dot = _dots[static_cast<std::size_t>(clamped)].Get();
    if (!dot)
        return;
    marker->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
        dot->GetComponent<Engine::RectTransform>()->AnchoredPosition());
}

float PageIndicator::MarkerX() const
{
    Engine::Object* marker = _selectedDot.Get();
    return marker ? marker->GetComponent<Engine::RectTransform>()->AnchoredPosition().x : 0.0f;
}

} // namespace CodeBase::Garage
