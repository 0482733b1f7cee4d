#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UIFwd.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"
#include <cstdint>

namespace Engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Tints of a widget's target graphic per state (multiplied into the graphic
// through its tint, so its own colour stays the author's).
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; // seconds of real time
};

// Sprites of an Image target per state (null: keep the normal sprite).
struct SpriteState {
    SpritePtr highlightedSprite;
    SpritePtr pressedSprite;
    SpritePtr disabledSprite;
};

// Base of the widgets: an interactable flag (combined with the CanvasGroups
// above), and the look of the target graphic in the normal, highlighted
// (pointer held over it), pressed (pointer went down on it and is still
// over it) and disabled states, by colour tint or sprite swap.
class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // The flag, the object's activity and every CanvasGroup above agree.
    bool IsInteractable() const;

    // The graphic whose look follows the state; the object's own graphic by default.
    Graphic* TargetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& Sprites() const { return _sprites; }
    void SetSprites(const SpriteState& sprites);

    SelectionState CurrentSelectionState() const;
    bool IsPressed() const { return _pressed && _hovered; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void Awake() override;
    void Update() override;

protected:
    void OnUiEnable() override;
    void OnUiDisable() override;
    // Called when the visual state changes (before the transition starts).
    virtual void OnStateChanged(SelectionState state) { (void)state; }

private:
    void ApplyState(bool instant);

    bool _interactable = true;
    Handle<Graphic> _target;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    SpriteState _sprites;
    SpritePtr _normalSprite;
    bool _normalSpriteKnown = false;
    bool _pressed = false;
    bool _hovered = false;
    SelectionState _shown = SelectionState::Normal;
    bool _shownValid = false;
    Color _fadeFrom = Color::White();
    Color _fadeTo = Color::White();
    float _fadeElapsed = 0.0f;
    float _fadeDuration = 0.0f;
    std::uint64_t _seenInteraction = 0; // the UI system's interaction version last looked at
};

} // namespace Engine
