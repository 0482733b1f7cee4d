#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "ui/UiButton.h"

namespace CodeBase::Garage {

// What the Paint tab paints, stored as an integer.
enum class PaintModeType : int {
    Body = 0,
    Rims = 1,
};

// One of the Paint tab's two mode buttons (body, rims).
class PaintModeButton final : public UI::UiButton {
public:
    // Authored.
    PaintModeType ModeType = PaintModeType::Body;
    Engine::Handle<Engine::Image> _background;
    Engine::Color _defaultColor{0.12f, 0.13f, 0.14f, 1.0f};
    Engine::Color _selectedColor{0.09f, 0.45f, 0.84f, 1.0f};

    void SetSelectCallback(std::function<void(PaintModeType)> callback)
    {
        FetchComponents();
        _selectMode = std::move(callback);
    }
    void MarkAsSelected();
    void MarkAsDeselected();
    bool IsSelected() const { return _isSelected; }
    void Click() { OnButtonClick(); }

protected:
    void OnButtonClick() override;

private:
    bool _isSelected = false;
    std::function<void(PaintModeType)> _selectMode;
};

} // namespace CodeBase::Garage
