/*
 * Keeps authored sizes in plain fields and answers layout queries straight from them, with no
 * calculation in between. Writes go through setters that mark the layout dirty, so a field changed
 * directly would not show until something else caused a new layout.
 */
#pragma once

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

// Authored sizes for a layout group's child, overriding what its graphics
// would say (priority 1 beats an Image's or Text's 0). Negative: not set.
class LayoutElement final : public UiBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);

    float MinWidth() const override { return _minWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredWidth() const override { return _preferredWidth; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _priority; }

    void SetMinWidth(float value);
    void SetMinHeight(float value);
    void SetPreferredWidth(float value);
    void SetPreferredHeight(float value);
    void SetFlexibleWidth(float value);
    void SetFlexibleHeight(float value);
    void SetLayoutPriority(int value);

private:
    // Takes the field to write by reference, so one change check serves all six sizes.
    void Set(float& field, float value);

    bool _ignoreLayout = false;
    // The -1 defaults leave a new element without an opinion on any size; 0 is a real size, not an
    // unset one.
    float _minWidth = -1.0f, _minHeight = -1.0f;
    float _preferredWidth = -1.0f, _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f, _flexibleHeight = -1.0f;
    int _priority = 1;
};

} // namespace Engine
