#pragma once

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/prefs/PrefsFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/ColorPicker.h"
#include "garage/GarageButton.h"

namespace CodeBase::Garage {

// The custom palette's lock: dimmed and deaf to touches until the player
// pays 5000 coins once; the unlock is kept in the preference value
// "purchases.customPaint" (1 = unlocked) and so survives restarts.
class CustomPaintUnlocker final : public Engine::Component {
public:
    static constexpr const char* PurchaseKey = "purchases.customPaint";
    static constexpr int UnlockPrice = 5000;

    // Authored.
    Engine::Handle<ColorPicker> _customPicker;
    Engine::Handle<GarageButton> _unlockButton;
    Engine::Handle<Engine::Text> _unlockLabel;
    Engine::Color _activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _inactiveColor{1.0f, 1.0f, 1.0f, 0.25f};

    void Construct(Services::PersistentProgress::IPersistentProgressService& progressService,
        Engine::IPreferenceStore& preferences, Services::Localization::ILocalizationService& localization);
    bool IsUnlocked() const { return _isUnlocked; }
    void Unlock();
    // The unlock button's state follows the coins each time it is shown.
    void OnEnable() override;
    void OnDestroy() override { _languageChanged.Reset(); }

private:
    void UpdatePickerState();
    void UpdateButtonLabel();

    Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;
    Engine::IPreferenceStore* _preferences = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    bool _isUnlocked = false;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::Garage
