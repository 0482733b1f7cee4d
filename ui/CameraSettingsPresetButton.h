#pragma once

#include "core/CameraPresetType.h"
#include "engine/math/Color.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "ui/UiButton.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// A preset tab of the camera settings window; its frame shows whether it is
// the preset chosen and whether that preset has edits not yet applied.
class CameraSettingsPresetButton final : public UiButton {
public:
    Data::CameraPresetType _cameraPresetType = Data::CameraPresetType::Default;
    Engine::Handle<Engine::Image> _frame;
    Engine::Color _defaultColor{0.07f, 0.12f, 0.26f, 0.9f};
    Engine::Color _selectedColor{0.25f, 0.84f, 1.0f, 1.0f};
    Engine::Color _changedColor{1.0f, 0.77f, 0.22f, 1.0f};

    void Construct(ICameraSettingsScreen& cameraSettings)
    {
        FetchComponents();
        _cameraSettings = &cameraSettings;
    }
    Data::CameraPresetType Type() const { return _cameraPresetType; }
    void SetSelected(bool selected);
    void SetChanged(bool changed);
    bool IsSelected() const { return _isSelected; }
    bool IsChanged() const { return _isChanged; }
    Engine::Color FrameColor() const;
    void OnButtonClick() override;

private:
    void Refresh();

    bool _isSelected = false;
    bool _isChanged = false;
    ICameraSettingsScreen* _cameraSettings = nullptr;
};

} // namespace CodeBase::UI
