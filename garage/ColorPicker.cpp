/*
 * Turns touches on the palette picture into a chosen cell and keeps a frame over it. CreatePalette
 * has to run first, since pointer events are dropped until then. A press or drag goes through
 * OnPointer to an image pixel, through OnScreenMove to a cell, and ends in SetActive. Each change
 * stores the cell, updates the frame and only then raises Changed, so listeners already read the
 * new cell.
 */
#include "garage/ColorPicker.h"

#include <cmath>

#include "core/HapticWrapper.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::Garage {

void ColorPicker::CreatePalette(const std::vector<Engine::Color>& colors)
{
    if (_created)
        return;
    _created = true;
    _palette.Create(colors, _gridSize, _cellSize);
    if (Engine::Image* image = _paletteImage.Get()) {
        image->SetSprite(_palette.CreateImage());
        if (auto* rect = image->GetComponent<Engine::RectTransform>()) {
            const PaletteSize size = _palette.ImageSize();
            rect->SetPivot({0.0f, 0.0f});
            rect->SetSizeDelta({static_cast<float>(size.x), static_cast<float>(size.y)});
        }
    }
    if (Engine::Image* frame = _frame.Get()) {
        if (auto* rect = frame->GetComponent<Engine::RectTransform>()) {
            // With both anchors at the parent's bottom-left corner, UpdateFrame can pass a cell's
            // centre straight in as the anchored position.
            rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            rect->SetSizeDelta(
                {static_cast<float>(_palette.CellSize().x), static_cast<float>(_palette.CellSize().y)});
            frame->GetTransform().SetLocalScale({FrameScale, FrameScale, FrameScale});
        }
    }
    UpdateFrame();
}

void ColorPicker::SelectAt(int index)
{
    // A bad index throws before the assignment, so the old cell stays and Changed is not raised.
    _activeCell = _palette.GetCell(index);
    UpdateFrame();
    Changed();
}

void ColorPicker::Deselect()
{
    _activeCell = ColorCell::CreateEmpty();
    UpdateFrame();
    Changed();
}

void ColorPicker::SetActive(const ColorCell& cell)
{
    _activeCell = cell;
    UpdateFrame();
    Changed();
}

void ColorPicker::OnScreenMove(const Engine::Vector2& point)
{
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    // The cast cuts towards zero, so -0.4 would become pixel 0; testing the floats keeps such
    // points out.
    if (point.x < 0.0f || point.y < 0.0f)
        return;
    const PaletteSize size = _palette.ImageSize();
    if (x >= size.x || y >= size.y)
        return;
    const ColorCell cell = _palette.GetCellAt(x, y);
    // Points inside the active cell end here, so a drag ticks and raises Changed once per cell
    // entered.
    if (cell.IsEmpty() || cell.Id == _activeCell.Id)
        return;
    if (auto* haptic = GetWorld().FindObjectOfType<Services::Haptics::HapticWrapper>())
        haptic->TriggerSelect(1, 0.05f);
    SetActive(cell);
}

void ColorPicker::OnPointer(Engine::PointerEventData& data)
{
    if (!_inputEnabled || !_created)
        return;
    Engine::Image* image = _paletteImage.Get();
    auto* rect = image ? image->GetComponent<Engine::RectTransform>() : GetComponent<Engine::RectTransform>();
    Engine::Vector2 local;
    if (!rect || !data.LocalPosition(*rect, local))
        return;
    const Engine::Rect bounds = rect->GetRect();
    OnScreenMove({local.x - bounds.x, local.y - bounds.y});
}

void ColorPicker::OnPointerDown(Engine::PointerEventData& data)
{
    OnPointer(data);
}

void ColorPicker::OnDrag(Engine::PointerEventData& data)
{
    OnPointer(data);
}

void ColorPicker::UpdateFrame()
{
    Engine::Image* frame = _frame.Get();
    if (!frame)
        return;
    if (_activeCell.IsEmpty()) {
        frame->SetEnabled(false);
        return;
    }
    frame->SetEnabled(true);
    const Engine::Color& c = _activeCell.Color;
    // Green weighs most: pure green gives 0.587 and the default frame, pure red 0.299 and the
    // light one.
    const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    frame->SetColor(luma > LightColorThreshold ? _defaultFrameColor : _lightFrameColor);
    if (auto* rect = frame->GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(_activeCell.Position);
}

} // namespace CodeBase::Garage
