#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIFwd.h"

namespace Engine {

// Base of the toolkit's components (graphics, layout, widgets). It tells the
// canvas above it when it comes and goes, so layout and geometry are redone,
// and hears when its rectangle changes size.
//
// Derived classes use OnUiEnable / OnUiDisable instead of OnEnable / OnDisable.
class UiBehaviour : public Component {
public:
    // The RectTransform of the same object (null when it has none).
    RectTransform* GetRectTransform() const;
    // The nearest canvas at or above this object (active or not), or null.
    Canvas* GetCanvas() const;

    // The object's rectangle changed its size (or was laid out anew).
    virtual void OnRectTransformDimensionsChange() { }

    void OnEnable() final;
    void OnDisable() final;

protected:
    virtual void OnUiEnable() { }
    virtual void OnUiDisable() { }
    // Asks the canvas to lay out again before the next draw or raycast.
    void SetLayoutDirty() const;

private:
    void NotifyStructure() const;
};

} // namespace Engine
