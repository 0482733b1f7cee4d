#pragma once

#include "engine/input/InputFwd.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderFwd.h"
#include "engine/scene/Handle.h"
#include "engine/scene/IWorldSubsystem.h"
#include "engine/scene/SceneFwd.h"
#include "engine/ui/Font.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/UIFwd.h"

#include <cstdint>
#include <string_view>
#include <vector>

union SDL_Event;

namespace Engine {

// Keys that editing reacts to.
enum class UiKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

// The UI of one world: its canvases, the camera that draws screen canvases
// over everything, pointer events and keyboard text. Canvases install it on
// first use; the composition root hands it the input:
//
//     auto& ui = UiSystem::Of(world);
//     ui.SetInput(&input);                      // pointer events from the first touch
//     window.SetEventListener([&](const SDL_Event& e) { input.HandleEvent(e); ui.HandleEvent(e); });
//
// Each frame, at its start, the pointer is routed (so handlers run before any
// Update); after LateUpdate every canvas lays out and rebuilds what changed.
//
// The screen size is the render backend's frame when a RenderSystem is
// installed, else what SetScreenSize gave, else the 1080 x 1920 reference.
class UiSystem final : public IWorldSubsystem {
public:
    // The layer screen canvases and the UI camera use (keep game objects off it).
    static constexpr int UiLayer = 5;
    // Pixels (at 96 dpi; scaled with the screen's density) a pointer must move
    // before a press becomes a drag.
    static constexpr float DragThresholdPixels = 10.0f;

    static UiSystem& Of(World& world);
    explicit UiSystem(World& world);
    ~UiSystem() override;

    // --- screen and input ------------------------------------------------------------
    Vector2 ScreenSize() const;
    void SetScreenSize(int width, int height);
    void SetInput(const InputSystem* input) { _input = input; }
    // The input given to SetInput, or null (game code reading touches itself).
    const InputSystem* Input() const { return _input; }
    // Routes one frame of pointer input (the frame hook does this with the
    // InputSystem given; tests may call it with states of their own). A state
    // whose frame number was routed already is ignored.
    void ProcessPointer(const InputState& state);
    const PointerEventData& Pointer() const { return _pointer; }

    // --- keyboard text ----------------------------------------------------------------
    // SDL text input and key events for the focused input field; others are ignored.
    void HandleEvent(const SDL_Event& event);
    void TypeText(std::string_view utf8);
    void PressKey(UiKey key);
    // The input field that receives keyboard text, or null.
    InputField* FocusedField() const;
    // Gives the focus to a field (null: none); the one that had it ends editing.
    void SetFocus(InputField* field);

    // --- text defaults -----------------------------------------------------------------
    // The font of texts that name none: Noto Sans with Noto Sans CJK, made on first use.
    const FontPtr& DefaultFont();
    void SetDefaultFont(FontPtr font) { _defaultFont = std::move(font); }
    // The sprites of <sprite=N> for texts that name no sprite asset (the racer flags).
    const SpriteAssetPtr& DefaultSpriteAsset() const { return _defaultSprites; }
    void SetDefaultSpriteAsset(SpriteAssetPtr asset) { _defaultSprites = std::move(asset); }

    // --- raycasts -------------------------------------------------------------------------
    struct RaycastResult {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
    };
    // Raycast targets under a screen point, front-most first: canvases by
    // sorting order, then draw order within a canvas. Targets under a
    // CanvasGroup that does not block raycasts, or outside a RectMask, are
    // left out.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The front-most target's object, or null.
    Object* Raycast(Vector2 screenPoint);

    // --- canvases ------------------------------------------------------------------------
    // A layout pass is running (sizes it sets need no new pass).
    bool InLayout() const { return _layoutDepth > 0; }
    void BeginLayout() { ++_layoutDepth; }
    void EndLayout() { --_layoutDepth; }
    // Grows whenever what CanvasGroups say about interaction may have changed;
    // widgets re-read their state when it does.
    std::uint64_t InteractionVersion() const { return _interactionVersion; }
    void InteractionChanged() { ++_interactionVersion; }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Lays out and rebuilds every canvas that needs it (each frame after LateUpdate).
    void UpdateCanvases();
    // The camera drawing screen canvases (made with the first frame when a
    // RenderSystem exists), or null.
    Camera* OverlayCamera() const;

    void OnFrameStart() override;
    void OnLateUpdate() override;
    void OnComponentDestroyed(Component& component) override;

private:
    void EnsureCamera();
    Canvas* CanvasForPoint(Vector2 screenPoint);
    void SetEnter(Object* object);

    World& _world;
    Vector2 _screenSize{0.0f, 0.0f};
    const InputSystem* _input = nullptr;
    std::int64_t _lastInputFrame = -1;
    std::vector<Canvas*> _canvases;
    Handle<Component> _camera; // the Camera
    FontPtr _defaultFont;
    SpriteAssetPtr _defaultSprites;
    PointerEventData _pointer;
    bool _pointerDown = false;
    float _dpi = 96.0f;
    int _layoutDepth = 0;
    std::uint64_t _interactionVersion = 1;
    Handle<Component> _focused; // the InputField
};

} // namespace Engine
