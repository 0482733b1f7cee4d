#pragma once

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

// Sizes its own rectangle to what its layout elements ask for: a label that
// grows with its text, a scroll view's content that grows with its list.
class ContentSizeFitter final : public UiBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return _horizontal; }
    FitMode VerticalFit() const { return _vertical; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);

    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

} // namespace Engine
