#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "garage/ColorPalette.h"

namespace CodeBase::Garage {

// A grid palette the player paints from: touching or dragging over the
// picture picks the cell under the finger (a light haptic tick each time the
// finger enters another cell) and a frame in a contrasting colour marks it.
//
// The picture's rectangle is the input area; its pivot is at the
// bottom-left corner so that local points are image pixels.
class ColorPicker final : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IDragHandler {
public:
    static constexpr float LightColorThreshold = 0.33f; // luma at or below: the light frame
    static constexpr float FrameScale = 1.04f;

    // Authored.
    Engine::Handle<Engine::Image> _paletteImage;
    Engine::Handle<Engine::Image> _frame; // the selected cell's frame
    PaletteSize _gridSize{12, 9};
    PaletteSize _cellSize{50, 50};
    Engine::Color _defaultFrameColor{0.1f, 0.12f, 0.16f, 1.0f};
    Engine::Color _lightFrameColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Raised when the active cell changes (SelectAt raises it every time).
    Engine::Event<> Changed;

    // Builds the cells and the picture; once per picker.
    void CreatePalette(const std::vector<Engine::Color>& colors);
    const ColorCell& ActiveCell() const { return _activeCell; }
    PaletteSize CellSize() const { return _palette.CellSize(); }
    const ColorPalette& Palette() const { return _palette; }
    void SelectAt(int index);
    void Deselect();
    // A locked palette ignores touches.
    void SetInputEnabled(bool enabled) { _inputEnabled = enabled; }
    bool InputEnabled() const { return _inputEnabled; }

    // A point of the picture (image pixels); outside it nothing happens.
    void OnScreenMove(const Engine::Vector2& point);
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;

private:
    void OnPointer(Engine::PointerEventData& data);
    void SetActive(const ColorCell& cell);
    void UpdateFrame();

    ColorPalette _palette;
    ColorCell _activeCell;
    bool _created = false;
    bool _inputEnabled = true;
};

} // namespace CodeBase::Garage
