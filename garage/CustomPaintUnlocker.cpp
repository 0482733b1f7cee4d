/*
 * Keeps the custom palette locked until it is bought and carries out the purchase. Construct
 * restores the lock from the preferences, wires the button and the language event, then brings
 * label, picker and button into line. Unlock changes the state later and repeats the picker step.
 * Until Construct has run, the service pointers are null and the methods that use them return
 * early.
 */
#include "garage/CustomPaintUnlocker.h"

#include "core/ILocalizationService.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "engine/prefs/IPreferenceStore.h"
#include "engine/scene/Object.h"
#include "ui/FittedTexts.h"

namespace CodeBase::Garage {

void CustomPaintUnlocker::Construct(Services::PersistentProgress::IPersistentProgressService& progressService,
    Engine::IPreferenceStore& preferences, Services::Localization::ILocalizationService& localization)
{
    _progressService = &progressService;
    _preferences = &preferences;
    _localization = &localization;
    _isUnlocked = preferences.GetInt(PurchaseKey, 0) == 1;
    if (GarageButton* button = _unlockButton.Get())
        button->SetCallback([this] { Unlock(); });
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] { UpdateButtonLabel(); });
    UpdateButtonLabel();
    UpdatePickerState();
    // An OnEnable that came before the services were set returned early, so the button's state is
    // set here.
    OnEnable();
}

void CustomPaintUnlocker::OnEnable()
{
    if (!_progressService)
        return;
    if (GarageButton* button = _unlockButton.Get())
        button->SetInteractable(_progressService->Progress().Money.EnoughCoins(UnlockPrice));
}

void CustomPaintUnlocker::UpdateButtonLabel()
{
    if (!_localization)
        return;
    if (Engine::Text* label = _unlockLabel.Get())
        label->SetText(_localization->Translate("garage.unlock", UnlockPrice));
    UI::FittedTexts::Fit(*GetObject());
}

void CustomPaintUnlocker::UpdatePickerState()
{
    ColorPicker* picker = _customPicker.Get();
    if (picker) {
        picker->SetInputEnabled(_isUnlocked);
        if (Engine::Image* image = picker->_paletteImage.Get())
            image->SetColor(_isUnlocked ? _activeColor : _inactiveColor);
    }
    // With nothing left to sell the object hides itself, after a purchase and also at start-up
    // when the preference holds 1.
    if (_isUnlocked)
        GetObject()->SetActive(false);
}

void CustomPaintUnlocker::Unlock()
{
    if (_isUnlocked || !_progressService)
        return;
    Data::PlayerProgress& progress = _progressService->Progress();
    // Unlock is public and can be called without the button, so the balance is tested here as
    // well.
    if (!progress.Money.EnoughCoins(UnlockPrice))
        return;
    _isUnlocked = true;
    _preferences->SetInt(PurchaseKey, 1);
    UpdatePickerState();
    progress.Money.WithdrawCoins(UnlockPrice);
    // Writes the record and flushes the store with the unlock in it.
    _progressService->Save();
}

} // namespace CodeBase::Garage
