/*
 * Places a text above a car, turns it to the camera and, for the player, keeps the shown place
 * steady and translated. Init sets the half-size starting state, Show brings the label to full
 * size, and UpdateLabel then moves it and feeds the place counter. The last shown place is the
 * shared state: a counted change, a language change, RefreshPlace and a new Init all redraw from
 * it through SetPlaceText.
 */
#include "cars/PlayerLabelController.h"

#include <algorithm>
#include <cmath>

#include "core/GameTextKeys.h"
#include "core/ILocalizationService.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

namespace CodeBase::Cars::Core {

using Services::Localization::GameTextKeys;

// The old subscription is dropped first, so calling this again leaves one handler. The handler
// captures this, which is why OnDestroy ends the subscription as well. Rivals are skipped because
// their names are not translated.
void PlayerLabelController::Construct(Services::Localization::ILocalizationService& localization)
{
    _languageChanged.Reset();
    _localization = &localization;
    _languageChanged = localization.LanguageChanged().Subscribe([this] {
        if (_isPlayer && _lastPlace != NoPlace)
            SetPlaceText();
    });
}

void PlayerLabelController::SetCamera(Engine::Object* camera)
{
    _cameraTransform = Engine::MakeHandle(camera);
}

void PlayerLabelController::OnDestroy()
{
    _languageChanged.Reset();
}

void PlayerLabelController::Init(const Engine::Vector3& carPosition, bool isPlayer, const std::string& playerName)
{
    _isPlayer = isPlayer;
    Engine::Text* text = PlaceLabel.Get();
    if (text)
        text->GetTransform().SetLocalPosition(isPlayer ? _playerOffset : _opponentOffset);
    Engine::Transform& transform = GetTransform();
    transform.SetLocalScale(Engine::Vector3::One() * Size);
    transform.SetPosition(carPosition);
    transform.SetEulerAngles({0.0f, 180.0f, 0.0f});
    if (isPlayer) {
        if (text)
            text->SetFontSize(PlayerFontSize);
        // The shown place survives Init, so a label used again starts with its earlier place until
        // four differing updates replace it.
        if (_lastPlace != NoPlace)
            SetPlaceText();
        Hide();
    } else {
        if (text) {
            text->SetFontSize(OpponentFontSize);
            // Names come from other players: shown as typed, never as markup.
            text->SetText(Engine::EscapeRichText(playerName));
        }
        GetObject()->SetActive(true);
    }
}

void PlayerLabelController::Show(bool delayed, float seconds, bool instant)
{
    GetObject()->SetActive(true);
    Engine::Transform& transform = GetTransform();
    // A delay wins over instant: with both set, the label still grows by the tween and its text
    // appears later.
    if (instant && !delayed) {
        transform.SetLocalScale(Engine::Vector3::One());
        return;
    }
    Engine::TweenManager::For(GetWorld()).Scale(transform, 1.0f, ShowScaleDuration);
    if (delayed) {
        if (Engine::Text* text = PlaceLabel.Get())
            text->GetObject()->SetActive(false);
        _routines.Start(ShowTextLater(this, seconds));
    }
}

Engine::Routine PlayerLabelController::ShowTextLater(PlayerLabelController* self, float seconds)
{
    co_await Engine::WaitForSeconds(seconds);
    // The handle is resolved again after the wait, since the text may have gone in the meantime.
    if (Engine::Text* text = self->PlaceLabel.Get())
        text->GetObject()->SetActive(true);
}

void PlayerLabelController::Hide()
{
    GetObject()->SetActive(false);
}

void PlayerLabelController::UpdateLabel(const Engine::Vector3& carPosition, int place)
{
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(carPosition);
    if (const Engine::Object* camera = _cameraTransform.Get()) {
        const Engine::Vector3 away = transform.Position() - camera->GetTransform().Position();
        // The label's forward axis points away from the camera, so the text faces it. When both
        // are at nearly the same point there is no direction to look along, and the old rotation
        // stays.
        if (away.SqrMagnitude() > 1e-6f)
            transform.SetRotation(Engine::Quaternion::LookRotation(away));
    }
    if (!_isPlayer)
        return;
    if (place == _lastPlace) {
        _placeDelay = 0;
        return;
    }
    _placeDelay += 1;
    if (_placeDelay > PlaceChangeUpdates) {
        _lastPlace = place;
        _placeDelay = 0;
        SetPlaceText();
    }
}

void PlayerLabelController::RefreshPlace()
{
    if (_isPlayer && _lastPlace != NoPlace)
        SetPlaceText();
}

void PlayerLabelController::SetPlaceText()
{
    Engine::Text* text = PlaceLabel.Get();
    if (!text)
        return;
    const std::string_view key = GameTextKeys::CarPlaceOf(_lastPlace);
    const std::string shown = _localization ? _localization->Translate(key, _lastPlace) : std::string(key);
    const std::string english = _localization ? _localization->Original(key, _lastPlace) : shown;
    // A translation wider than the English text gets a smaller font, so the
    // label keeps the width it was laid out for.
    text->SetFontSize(PlayerFontSize);
    text->SetText(english);
    const float englishWidth = text->PreferredWidth();
    text->SetText(shown);
    const float shownWidth = text->PreferredWidth();
    // If the widths are 90 and 120, the scale is 0.75 and 18 becomes 13.5, floored to 13 so the
    // text does not come out too wide. A zero English width would shrink the font to 1, so it is
    // left out.
    if (englishWidth > 0.0f && shownWidth > englishWidth) {
        const float scale = englishWidth / shownWidth;
        text->SetFontSize(std::max(1, static_cast<int>(std::floor(static_cast<float>(PlayerFontSize) * scale))));
    }
}

} // namespace CodeBase::Cars::Core
