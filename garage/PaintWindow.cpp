/*
 * Paints the current car's body or rims from two palettes. Construct fills the palettes and wires
 * up the pickers and mode buttons; from then on a picker's change runs OnPickerChanged and
 * SetCarPaint, which write the car's record and recolour the car through CarShop. Highlighting
 * runs the other way, from the record to a picker's cell. _activeMode decides which of the
 * record's colours is read and written in both directions.
 */
#include "garage/PaintWindow.h"

#include <stdexcept>

#include "cars/ICarColorProvider.h"
#include "core/CarData.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "engine/scene/Object.h"
#include "garage/CarShop.h"

namespace CodeBase::Garage {

void PaintWindow::Construct(Services::PersistentProgress::IPersistentProgressService& progressService,
    Cars::Core::ICarColorProvider& carColors, CarShop& carShop, Engine::IPreferenceStore& preferences,
    Services::Localization::ILocalizationService& localization)
{
    _progressService = &progressService;
    _carColors = &carColors;
    _carShop = &carShop;
    // Drops the picker subscriptions of an earlier Construct; otherwise a second call would handle
    // each pick twice.
    _subscriptions.Clear();
    auto build = [this](ColorPicker* picker, const std::vector<StaticData::CarColor>& colors,
                     std::vector<PaintItem>& items, bool custom) {
        items.clear();
        std::vector<Engine::Color> values;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            // Id is the position in this list, and the palette gets its colours in the same order.
            // OnPickerChanged relies on this when it uses a cell's id as an index.
            items.push_back({static_cast<int>(i), colors[i]});
            values.push_back(colors[i].ColorValue);
        }
        if (!picker)
            return;
        picker->CreatePalette(values);
        _subscriptions += picker->Changed.Subscribe([this, custom] { OnPickerChanged(custom); });
    };
    build(_defaultPaint.Get(), carColors.DefaultColors(), _defaultItems, false);
    build(_customPaint.Get(), carColors.CustomColors(), _customItems, true);
    if (CustomPaintUnlocker* unlocker = _paintUnlocker.Get())
        unlocker->Construct(progressService, preferences, localization);
    for (PaintModeButton* button : {_bodyModeButton.Get(), _rimsModeButton.Get()}) {
        if (!button)
            continue;
        button->SetSelectCallback([this](PaintModeType mode) { SelectMode(mode); });
        if (button->ModeType == _activeMode)
            button->MarkAsSelected();
        else
            button->MarkAsDeselected();
    }
}

void PaintWindow::OnOpenTab()
{
    GetObject()->SetActive(true);
    HighlightCurrentPaint();
}

void PaintWindow::OnHideTab()
{
    GetObject()->SetActive(false);
}

void PaintWindow::SelectMode(PaintModeType mode)
{
    for (PaintModeButton* button : {_bodyModeButton.Get(), _rimsModeButton.Get()}) {
        if (!button)
            continue;
        if (button->ModeType == mode)
            button->MarkAsSelected();
        else
            button->MarkAsDeselected();
    }
    // Must be set before the highlighting, which reads it to choose between the body's and the
    // rims' colour. With the old mode still in place, the wrong part's colour would be
    // highlighted.
    _activeMode = mode;
    HighlightCurrentPaint();
}

std::pair<Data::CarColorId, int> PaintWindow::ActiveModeColorSet(const Data::CarData& car) const
{
    // The record keeps the rims' colour as one combined index, which the provider splits into a
    // colour id and a position. The body's two values are stored apart.
    if (_activeMode == PaintModeType::Rims)
        return _carColors->RimsColorIndexToColorSet(car.RimColorIndex);
    return {car.ColorId, car.ColorIndex};
}

void PaintWindow::HighlightCurrentPaint()
{
    if (!_progressService)
        return;
    const auto [id, position] = ActiveModeColorSet(_progressService->Progress().GetCurrentCarData());
    DeselectCell(id);
    HighlightPaintCell(id, position);
}

void PaintWindow::DeselectCell(Data::CarColorId colorId)
{
    // Clears the palette that does not hold the colour: Custom clears the default palette, every
    // other id clears the custom one.
    ColorPicker* other = colorId == Data::CarColorId::Custom ? _defaultPaint.Get() : _customPaint.Get();
    if (!other)
        return;
    // OnPickerChanged returns at once while this is set, so a Changed event raised during Deselect
    // paints nothing.
    _quiet = true;
    other->Deselect();
    _quiet = false;
}

void PaintWindow::HighlightPaintCell(Data::CarColorId colorId, int position)
{
    // All custom colours are looked up by position under the one id Custom, and a position outside
    // the list highlights nothing. Default colours are found by their own id instead, so position
    // is ignored for them.
    if (colorId == Data::CarColorId::Custom) {
        if (ColorPicker* custom = _customPaint.Get())
            if (position >= 0 && position < static_cast<int>(_customItems.size()))
                custom->SelectAt(position);
        return;
    }
    for (const PaintItem& item : _defaultItems) {
        if (item.CarColor.ColorId == colorId) {
            if (ColorPicker* picker = _defaultPaint.Get())
                picker->SelectAt(item.Id);
            return;
        }
    }
    // A colour the palette does not hold (an old record): nothing is
    // highlighted and nothing is painted over it.
}

void PaintWindow::OnPickerChanged(bool custom)
{
    if (_quiet)
        return;
    ColorPicker* picker = custom ? _customPaint.Get() : _defaultPaint.Get();
    const std::vector<PaintItem>& items = custom ? _customItems : _defaultItems;
    if (!picker || picker->ActiveCell().IsEmpty())
        return;
    const int id = picker->ActiveCell().Id;
    // The id indexes the item list below, so one that does not fit the list stops here instead of
    // reading past its end.
    if (id < 0 || id >= static_cast<int>(items.size()))
        throw std::out_of_range("index");
    SetCarPaint(items[static_cast<std::size_t>(id)]);
}

void PaintWindow::SetCarPaint(const PaintItem& paint)
{
    // The picked cell belongs to one palette, so the other one gives up its highlight.
    DeselectCell(paint.CarColor.ColorId);
    Data::CarData& car = _progressService->Progress().GetCurrentCarData();
    if (_activeMode == PaintModeType::Rims) {
        // Folds the colour id and position back into the single rims index, the reverse of what
        // ActiveModeColorSet reads. The body's colour fields stay as they are.
        car.RimColorIndex = _carColors->ColorSetToRimsColorIndex(paint.CarColor.ColorId, paint.Id);
        _carShop->SetRimsColor(paint.CarColor.ColorValue);
        return;
    }
    car.ColorId = paint.CarColor.ColorId;
    // Only a custom colour needs its position: custom item 3 stores 3, while default item 3 stores
    // 0 because its ColorId already identifies it.
    car.ColorIndex = paint.CarColor.ColorId == Data::CarColorId::Custom ? paint.Id : 0;
    _carShop->SetCarPainColor(paint.CarColor);
}

} // namespace CodeBase::Garage
