#pragma once

#include <map>
#include <vector>

#include "cars/CarsFwd.h"
#include "core/CarColor.h"
#include "core/CarColorId.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/prefs/PrefsFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "garage/ColorPicker.h"
#include "garage/CustomPaintUnlocker.h"
#include "garage/GarageFwd.h"
#include "garage/PaintModeButton.h"
#include "garage/ShopTabId.h"

namespace CodeBase::Garage {

// The Paint tab: the body or the rims of the current car (a mode switch),
// painted from the default palette or the custom one once it is unlocked.
// A touch paints the display model and writes the colour into the car's
// record at once (saved when the garage is left). Exactly one cell of the
// two palettes is highlighted: the car's colour for the mode shown.
class PaintWindow final : public Engine::Component, public ITabContent {
public:
    // Authored.
    Engine::Handle<ColorPicker> _defaultPaint;
    Engine::Handle<ColorPicker> _customPaint;
    Engine::Handle<CustomPaintUnlocker> _paintUnlocker;
    Engine::Handle<PaintModeButton> _bodyModeButton;
    Engine::Handle<PaintModeButton> _rimsModeButton;

    void Construct(Services::PersistentProgress::IPersistentProgressService& progressService,
        Cars::Core::ICarColorProvider& carColors, CarShop& carShop, Engine::IPreferenceStore& preferences,
        Services::Localization::ILocalizationService& localization);

    void OnOpenTab() override;
    void OnHideTab() override;

    PaintModeType ActiveMode() const { return _activeMode; }
    void SelectMode(PaintModeType mode);
    // Highlights the current car's colour for the active mode.
    void HighlightCurrentPaint();
    void OnDestroy() override { _subscriptions.Clear(); }

private:
    struct PaintItem {
        int Id = 0; // position in its palette's list
        StaticData::CarColor CarColor;
    };

    std::pair<Data::CarColorId, int> ActiveModeColorSet(const Data::CarData& car) const;
    void DeselectCell(Data::CarColorId colorId);
    void HighlightPaintCell(Data::CarColorId colorId, int position);
    void OnPickerChanged(bool custom);
    void SetCarPaint(const PaintItem& paint);

    Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;
    Cars::Core::ICarColorProvider* _carColors = nullptr;
    CarShop* _carShop = nullptr;
    std::vector<PaintItem> _defaultItems;
    std::vector<PaintItem> _customItems;
    PaintModeType _activeMode = PaintModeType::Body;
    // Highlighting writes the colour back through the pickers' events;
    // deselecting the other palette must not.
    bool _quiet = false;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Garage
