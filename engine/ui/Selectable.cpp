/*
 * Turns pointer events and the interactable flag into one visual state and shows it on the target
 * graphic as a tint or a sprite. The pointer handlers set the pressed and hovered flags and call
 * ApplyState, which derives the state, returns early if it is already shown, and otherwise swaps
 * the sprite or sets up a fade. Update moves that fade along and checks the state again when the
 * UI system's interaction version changes. Clearing _shownValid makes the next ApplyState run in
 * full.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Selectable::Awake()
{
    if (!_target)
        if (Graphic* own = GetObject()->GetComponent<Graphic>())
            _target = MakeHandle(own);
}

void Selectable::SetInteractable(bool value)
{
    if (value == _interactable)
        return;
    _interactable = value;
    ApplyState(false);
}

bool Selectable::IsInteractable() const
{
    return _interactable && GetObject() != nullptr && CanvasGroup::AllowsInteraction(*GetObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    // The old graphic gets its white tint back, or it would keep the colour of the last state
    // shown on it.
    if (Graphic* old = _target.Get())
        old->SetTint(Color::White());
    _target = MakeHandle(graphic);
    // The remembered sprite belongs to the old target; the next sprite swap reads it afresh from
    // the new one.
    _normalSpriteKnown = false;
    _shownValid = false;
}

void Selectable::SetTransition(Transition transition)
{
    _transition = transition;
    _shownValid = false;
}

void Selectable::SetColors(const ColorBlock& colors)
{
    _colors = colors;
    _shownValid = false;
}

void Selectable::SetSprites(const SpriteState& sprites)
{
    _sprites = sprites;
    _shownValid = false;
}

// Disabled wins over both pointer flags. A press held while the pointer leaves shows Normal,
// because _pressed stays set but _hovered does not; coming back shows Pressed again.
SelectionState Selectable::CurrentSelectionState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (_pressed && _hovered)
        return SelectionState::Pressed;
    if (_hovered)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& data)
{
    (void)data;
    _pressed = true;
    // A press implies the pointer is over the widget, so Pressed shows even if no enter event came
    // first.
    _hovered = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& data)
{
    (void)data;
    _pressed = false;
    _hovered = false; // a touch lifts off the screen
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData& data)
{
    (void)data;
    _hovered = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData& data)
{
    (void)data;
    _hovered = false;
    ApplyState(false);
}

void Selectable::OnUiEnable()
{
    _shownValid = false;
    ApplyState(true);
}

void Selectable::OnUiDisable()
{
    // Clears the pointer flags so that a press cut short by disabling does not show again on the
    // next enable.
    _pressed = _hovered = false;
    if (Graphic* target = _target.Get()) {
        target->SetTint(Color::White());
        if (_normalSpriteKnown)
            if (auto* image = dynamic_cast<Image*>(target))
                image->SetSprite(_normalSprite);
    }
    _shownValid = false;
}

void Selectable::ApplyState(bool instant)
{
    const SelectionState state = CurrentSelectionState();
    if (_shownValid && state == _shown)
        return;
    const bool first = !_shownValid;
    // Recorded before OnStateChanged, so an override that ends up in ApplyState again with the
    // same state returns early instead of recursing.
    _shown = state;
    _shownValid = true;
    OnStateChanged(state);
    Graphic* target = _target.Get();
    if (target == nullptr)
        return;
    if (_transition == Transition::ColorTint) {
        Color wanted = _colors.normalColor;
        switch (state) {
        case SelectionState::Normal: wanted = _colors.normalColor; break;
        case SelectionState::Highlighted: wanted = _colors.highlightedColor; break;
        case SelectionState::Pressed: wanted = _colors.pressedColor; break;
        case SelectionState::Disabled: wanted = _colors.disabledColor; break;
        }
        wanted = wanted * _colors.colorMultiplier;
        // Starts from the tint on screen, so a fade interrupted halfway turns to the new colour
        // without a jump.
        _fadeFrom = target->Tint();
        _fadeTo = wanted;
        _fadeElapsed = 0.0f;
        // A zero duration sets the tint at once and also stops Update from continuing an earlier
        // fade.
        _fadeDuration = (instant || first) ? 0.0f : _colors.fadeDuration;
        if (_fadeDuration <= 0.0f)
            target->SetTint(wanted);
    } else if (_transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(target);
        if (image == nullptr)
            return;
        // Read once, before the first swap; reading it later could take a highlighted or pressed
        // sprite for the normal one.
        if (!_normalSpriteKnown) {
            _normalSprite = image->GetSprite();
            _normalSpriteKnown = true;
        }
        SpritePtr sprite;
        switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: sprite = _sprites.highlightedSprite; break;
        case SelectionState::Pressed: sprite = _sprites.pressedSprite; break;
        case SelectionState::Disabled: sprite = _sprites.disabledSprite; break;
        }
        image->SetSprite(sprite ? sprite : _normalSprite);
    }
}

void Selectable::Update()
{
    // Groups above may have changed their minds since the last frame.
    if (const UiSystem* system = GetWorld().GetSubsystem<UiSystem>()) {
        if (system->InteractionVersion() != _seenInteraction) {
            _seenInteraction = system->InteractionVersion();
            ApplyState(false);
        }
    } else {
        // Without a UI system there is no version to compare, so the state is derived every frame;
        // ApplyState returns early while it stays the same.
        ApplyState(false);
    }
    if (_fadeDuration > 0.0f && _fadeElapsed < _fadeDuration) {
        _fadeElapsed += GetTime().unscaledDeltaTime;
        // Capped at 1 so a long frame cannot overshoot: with a duration of 0.1, 0.05 elapsed gives
        // 0.5 and 0.13 gives 1.
        const float t = _fadeElapsed >= _fadeDuration ? 1.0f : _fadeElapsed / _fadeDuration;
        if (Graphic* target = _target.Get())
            target->SetTint(Color::Lerp(_fadeFrom, _fadeTo, t));
    }
}

} // namespace Engine
