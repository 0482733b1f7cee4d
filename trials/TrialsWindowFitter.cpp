/*
 * Places and scales the trials window inside the safe area. Fit converts the pixel insets to
 * canvas units, takes the reserves from the parent's rectangle, and picks one scale that suits
 * both width and height.
 */
#include "trials/TrialsWindowFitter.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::Trials {

float TrialsWindowFitter::CanvasScale()
{
    // Looked up again only when the handle is empty, so a destroyed canvas is replaced on the next
    // call.
    if (!_canvas.Get())
        if (auto* canvas = GetObject()->GetComponentInParent<Engine::Canvas>(true))
            _canvas = Engine::MakeHandle(canvas->RootCanvas());
    const Engine::Canvas* canvas = _canvas.Get();
    const float scale = canvas ? canvas->ScaleFactor() : FullScale;
    // The insets are divided by this, so a zero or negative factor must not get through.
    return scale > 0.0f ? scale : FullScale;
}

void TrialsWindowFitter::Fit(const Screen& screen)
{
    auto* window = GetObject()->GetComponent<Engine::RectTransform>();
    Engine::RectTransform* area = window ? window->ParentRect() : nullptr;
    if (!window || !area)
        return;
    const float canvasScale = CanvasScale();
    // A safe area reaching past the screen (a confused report) counts as no inset.
    const float topInset
        = std::max(0.0f, screen.Height - static_cast<float>(screen.Safe.Height + screen.Safe.Y)) / canvasScale;
    const float bottomInset = std::max(0.0f, static_cast<float>(screen.Safe.Y)) / canvasScale;
    const float top = topInset + TopReserve;
    const Engine::Vector2 areaSize = area->Size();
    const float availableWidth = areaSize.x - 2.0f * SideMargin;
    const float availableHeight = areaSize.y - top - BottomReserve - bottomInset;
    const float windowWidth = window->Size().x;
    // Rules out dividing by zero and negative scales below; the window and the last scale stay as
    // they were.
    if (availableWidth <= 0.0f || availableHeight <= 0.0f || windowWidth <= 0.0f || _designHeight <= 0.0f) {
        Engine::Log::Warning("Trials", "no room for the trials window in the safe area; left as it is");
        return;
    }
    // The tightest limit wins: 1400 units of height for a 1600 design give 0.875.
    _scale = std::min({FullScale, availableWidth / windowWidth, availableHeight / _designHeight});
    window->GetTransform().SetLocalScale(Engine::Vector3{_scale, _scale, 1.0f});
    window->SetAnchoredPosition(Engine::Vector2{window->AnchoredPosition().x, -top});
    // The size is set before scaling, hence the division: 1400 / 0.875 = 1600. When the width set
    // the scale, the design height caps it.
    window->SetSizeWithCurrentAnchors(
        Engine::RectTransform::Axis::Vertical, std::min(_designHeight, availableHeight / _scale));
}

} // namespace CodeBase::Trials
