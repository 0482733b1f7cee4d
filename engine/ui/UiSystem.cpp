/*
 * Connects a world's canvases to the screen, to touch input and to the keyboard. Late in each
 * update it prepares the overlay camera and then updates the registered canvases; at frame start
 * it turns the first touch into enter, press, drag and click calls on scene objects. Raycasts over
 * the graphics each canvas has drawn choose the target, and a walk up the parents finds the object
 * that handles the event. The state of the current press lives in _pointer between frames, while
 * _focused names the input field that receives text and keys.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

// Contents: setup and screen; canvases and the UI camera; raycasts; pointer
// routing; keyboard.

namespace {

// Handler interfaces are found by a dynamic cast from the component, so a component takes part
// just by implementing one. Disabled or inactive components do not count, which lets a parent's
// handler receive the event instead.
template <typename H> bool HasHandler(const Object& object)
{
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (dynamic_cast<H*>(component) != nullptr && component->IsActiveAndEnabled())
            return true;
    }
    return false;
}

// The first object at or above `object` with an enabled handler of type H.
template <typename H> Object* FindHandler(Object* object)
{
    for (Transform* node = object ? &object->GetTransform() : nullptr; node; node = node->Parent()) {
        Object& candidate = node->GetObject();
        if (!candidate.IsDestroyed() && HasHandler<H>(candidate))
            return &candidate;
    }
    return nullptr;
}

// Calls every enabled H on the object, in component order. Handlers may
// destroy things: components are re-checked one by one.
template <typename H, typename Call> bool Execute(Object* object, Call call)
{
    if (object == nullptr || object->IsDestroyed())
        return false;
    bool any = false;
    // The count is read again on every pass because a call may change the component list. The
    // result tells whether at least one handler ran.
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->GetComponentAt(i);
        auto* handler = dynamic_cast<H*>(component);
        if (handler == nullptr || !component->IsActiveAndEnabled())
            continue;
        call(*handler);
        any = true;
    }
    return any;
}

} // namespace

// --- setup and screen -----------------------------------------------------------------

UiSystem& UiSystem::Of(World& world)
{
    // Creates the system on first use, so callers need no separate installation step.
    if (UiSystem* existing = world.GetSubsystem<UiSystem>())
        return *existing;
    return world.AddSubsystem(std::make_unique<UiSystem>(world));
}

UiSystem::UiSystem(World& world)
    : _world(world)
{
}

UiSystem::~UiSystem() = default;

Vector2 UiSystem::ScreenSize() const
{
    // A renderer's real size wins, then the size given to SetScreenSize, then the canvas default.
    // The lower limit of 1 keeps a window of zero size from producing a zero extent.
    if (const auto* render = _world.GetSubsystem<RenderSystem>())
        return Vector2{static_cast<float>(std::max(1, render->Backend().Width())),
            static_cast<float>(std::max(1, render->Backend().Height()))};
    if (_screenSize.x > 0.0f && _screenSize.y > 0.0f)
        return _screenSize;
    return Canvas::DefaultReferenceResolution;
}

void UiSystem::SetScreenSize(int width, int height)
{
    _screenSize = Vector2{static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

const FontPtr& UiSystem::DefaultFont()
{
    if (!_defaultFont)
        _defaultFont = Font::CreateSystemDefault();
    return _defaultFont;
}

// --- canvases and the UI camera ------------------------------------------------------

void UiSystem::Register(Canvas& canvas)
{
    // Registering twice is harmless. The position in this list also matters: it breaks ties
    // between canvases of equal sorting order in RaycastAll.
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas)
{
    std::erase(_canvases, &canvas);
}

void UiSystem::OnComponentDestroyed(Component& component)
{
    // The list holds plain pointers, so a destroyed canvas has to leave it before the next update
    // or raycast reads it.
    if (auto* canvas = dynamic_cast<Canvas*>(&component))
        Unregister(*canvas);
}

Camera* UiSystem::OverlayCamera() const
{
    return static_cast<Camera*>(_camera.Get());
}

void UiSystem::EnsureCamera()
{
    const RenderSystem* render = _world.GetSubsystem<RenderSystem>();
    if (render == nullptr)
        return;
    Camera* camera = OverlayCamera();
    if (camera == nullptr) {
        // The camera is made only once some canvas belongs to an overlay root; a world without one
        // gets no extra camera.
        const bool needed = std::any_of(_canvases.begin(), _canvases.end(),
            [](Canvas* c) { return c->RootCanvas()->GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay; });
        if (!needed)
            return;
        Object* object = _world.CreateObject("UI Camera");
        object->SetTag("UICamera");
        object->SetLayer(UiLayer);
        _world.DontDestroyOnLoad(object);
        camera = &object->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetClipPlanes(0.1f, 2000.0f);
        camera->SetClearFlags(CameraClearFlags::DepthOnly);
        camera->SetDepth(1000.0f);
        camera->SetCullingMask(1u << UiLayer);
        camera->SetBackgroundColor(Color::Black());
        // Kept as a handle and resolved on each call, so when it yields null a new camera is built
        // here.
        _camera = camera->GetHandle();
    }
    // Alone (a start-up screen before any scene camera), it clears the frame
    // itself; over a scene it keeps the picture.
    const auto& drawing = render->Cameras();
    // all_of is also true for an empty list, so the camera counts as alone when the renderer lists
    // no cameras at all.
    const bool alone = std::all_of(drawing.begin(), drawing.end(), [camera](const Camera* other) { return other == camera; });
    camera->SetClearFlags(alone ? CameraClearFlags::SolidColor : CameraClearFlags::DepthOnly);
    // Screen canvases live in pixels: the camera frames exactly the window.
    const Vector2 screen = ScreenSize();
    // The orthographic size is half the visible height. For a 360 x 640 window it is 320 and the
    // camera sits at (180, 320), so one world unit is one pixel and the origin is the bottom-left
    // corner. RaycastAll relies on this mapping. At z = -1000 the canvas plane z = 0 lies midway
    // between the clip planes.
    camera->SetOrthographicSize(screen.y * 0.5f);
    Transform& transform = camera->GetTransform();
    const Vector3 position{screen.x * 0.5f, screen.y * 0.5f, -1000.0f};
    // Writes the position only when it differs, so an unchanged screen leaves the transform alone.
    if (!(transform.Position() == position))
        transform.SetPosition(position);
}

void UiSystem::UpdateCanvases()
{
    // Works on a copy because an update may register or unregister canvases. Each one is looked up
    // in the live list before use, so a canvas removed by an earlier update is skipped; one added
    // meanwhile waits for the next call.
    const std::vector<Canvas*> canvases = _canvases;
    for (Canvas* canvas : canvases)
        if (std::find(_canvases.begin(), _canvases.end(), canvas) != _canvases.end())
            canvas->UpdateCanvas();
}

void UiSystem::OnLateUpdate()
{
    EnsureCamera();
    UpdateCanvases();
}

void UiSystem::OnFrameStart()
{
    if (_input != nullptr)
        ProcessPointer(_input->State());
}

// --- raycasts ---------------------------------------------------------------------------

std::vector<UiSystem::RaycastResult> UiSystem::RaycastAll(Vector2 screenPoint)
{
    // A hit with its sort keys: the canvas's effective order, its place in the registration list
    // and the graphic's place in the draw list.
    struct Candidate {
        RaycastResult result;
        int order;
        std::size_t canvasIndex;
        std::size_t drawIndex;
    };
    std::vector<Candidate> candidates;
    // Overlay canvases are laid out in pixels, so the screen point serves directly as a world
    // point on z = 0.
    const Vector3 world{screenPoint.x, screenPoint.y, 0.0f};
    for (std::size_t c = 0; c < _canvases.size(); ++c) {
        Canvas* canvas = _canvases[c];
        if (!canvas->IsActiveAndEnabled()
            || canvas->RootCanvas()->GetRenderMode() != Canvas::RenderMode::ScreenSpaceOverlay)
            continue;
        // Two spaces are needed: clip rectangles are tested in the root canvas's space, the
        // graphic's own shape in its local space below.
        const Vector3 rootPoint = canvas->RootCanvas()->GetTransform().InverseTransformPoint(world);
        const auto& drawn = canvas->DrawnGraphics();
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            // The draw list dates from the last canvas update, so the graphic may have gone, been
            // disabled or stopped taking raycasts since then.
            Graphic* graphic = drawn[i].graphic.Get();
            if (graphic == nullptr || !graphic->RaycastTarget() || !graphic->IsActiveAndEnabled())
                continue;
            if (drawn[i].clipped && !drawn[i].clip.Contains(Vector2{rootPoint.x, rootPoint.y}))
                continue;
            const Vector3 local = graphic->GetTransform().InverseTransformPoint(world);
            if (!graphic->Raycast(Vector2{local.x, local.y}))
                continue;
            if (!CanvasGroup::AllowsRaycasts(*graphic->GetObject()))
                continue;
            candidates.push_back(Candidate{RaycastResult{graphic, canvas}, canvas->EffectiveSortingOrder(), c, i});
        }
    }
    // Sorts front to back, the reverse of drawing. A hit on a canvas of order 3 precedes every hit
    // of order 0; within equal orders the later registered canvas wins, and within one canvas the
    // graphic drawn last.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.order != b.order)
            return a.order > b.order;
        if (a.canvasIndex != b.canvasIndex)
            return a.canvasIndex > b.canvasIndex;
        return a.drawIndex > b.drawIndex;
    });
    std::vector<RaycastResult> results;
    results.reserve(candidates.size());
    for (const Candidate& candidate : candidates)
        results.push_back(candidate.result);
    return results;
}

Object* UiSystem::Raycast(Vector2 screenPoint)
{
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().graphic->GetObject();
}

Canvas* UiSystem::CanvasForPoint(Vector2 screenPoint)
{
    // The frontmost hit decides. On empty screen the first active overlay root canvas stands in,
    // so that a press there still gets a scale factor; with none the result is null.
    const auto hits = RaycastAll(screenPoint);
    if (!hits.empty())
        return hits.front().canvas;
    for (Canvas* canvas : _canvases)
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()
            && canvas->GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay)
            return canvas;
    return nullptr;
}

// --- pointer routing ---------------------------------------------------------------------

void UiSystem::SetEnter(Object* target)
{
    Object* handler = FindHandler<IPointerEnterHandler>(target);
    Object* exitHandler = FindHandler<IPointerExitHandler>(target);
    Object* previous = _pointer.pointerEnter.Get();
    // An object that only handles exit is chosen just when nothing at or above the target handles
    // enter.
    Object* wanted = handler ? handler : exitHandler;
    if (previous == wanted)
        return;
    // Exit is sent before pointerEnter changes, so the old object still finds itself in the event
    // data; the new one is stored before its enter call for the same reason.
    if (previous)
        Execute<IPointerExitHandler>(previous, [&](IPointerExitHandler& h) { h.OnPointerExit(_pointer); });
    _pointer.pointerEnter = wanted ? wanted->GetHandle() : Handle<Object>();
    if (wanted)
        Execute<IPointerEnterHandler>(wanted, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_pointer); });
}

void UiSystem::ProcessPointer(const InputState& state)
{
    // Each input frame is handled once, however often this is called. Repeating one would deliver
    // its press or release twice.
    if (state.frame == _lastInputFrame)
        return;
    _lastInputFrame = state.frame;
    _dpi = state.screenDpi > 0.0f ? state.screenDpi : 96.0f;
    // Raycasts need this frame's rectangles.
    UpdateCanvases();

    const Touch* touch = state.touches.empty() ? nullptr : &state.touches.front();
    // Ends the press in a fixed order: up, click, end of drag, exit, then the reset. The handlers
    // still see the full press state because the fields are cleared last. A click needs the
    // release to be over the object that was pressed, and a canceled touch never clicks but still
    // gets its up and end-drag calls.
    const auto release = [&](bool canceled) {
        Object* press = _pointer.pointerPress.Get();
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
        Object* over = canceled ? nullptr : Raycast(_pointer.screenPosition);
        Object* clickHandler = FindHandler<IPointerClickHandler>(over);
        if (!canceled && press != nullptr && press == clickHandler && _pointer.eligibleForClick) {
            ++_pointer.clickCount;
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
        }
        if (_pointer.dragging)
            Execute<IEndDragHandler>(_pointer.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(_pointer); });
        SetEnter(nullptr);
        _pointer.pointerPress.Reset();
        _pointer.pointerDrag.Reset();
        _pointer.dragging = false;
        _pointer.eligibleForClick = false;
        _pointerDown = false;
    };
    // Positions are kept in screen pixels and in canvas units. With a scale factor of 0.5, a move
    // of 30 pixels is a delta of 60 units.
    const auto place = [&](Vector2 screen) {
        _pointer.screenDelta = screen - _pointer.screenPosition;
        _pointer.screenPosition = screen;
        _pointer.position = screen / _pointer.scaleFactor;
        _pointer.delta = _pointer.screenDelta / _pointer.scaleFactor;
    };

    if (touch == nullptr) {
        if (_pointerDown)
            release(true); // the touch vanished without an end
        return;
    }
    if (touch->phase == TouchPhase::Began) {
        // A new touch while the old press is still open cancels that press first, so its handlers
        // get their closing calls before the event data is replaced.
        if (_pointerDown)
            release(true);
        _pointer = PointerEventData{};
        _pointer.pointerId = touch->fingerId;
        Canvas* canvas = CanvasForPoint(touch->position);
        // place() divides by this factor, hence the tiny lower limit. It is fixed here for the
        // whole gesture.
        _pointer.scaleFactor = canvas ? std::max(1e-6f, canvas->ScaleFactor()) : 1.0f;
        // Set ahead of place() so that the first delta comes out as zero instead of a jump from
        // the default position.
        _pointer.screenPosition = touch->position;
        _pointer.pressScreenPosition = touch->position;
        place(touch->position);
        _pointer.pressPosition = _pointer.position;
        _pointerDown = true;

        Object* target = Raycast(touch->position);
        // A press on the focused field or one of its children keeps the focus; anywhere else,
        // empty screen included, drops it. This happens before the down handlers run, so one of
        // them can focus another field.
        if (InputField* field = FocusedField()) {
            const bool inside = target != nullptr && target->GetTransform().IsChildOf(field->GetTransform());
            if (!inside)
                SetFocus(nullptr);
        }
        SetEnter(target);
        // The nearest down handler owns the press. If there is none, the nearest click handler
        // does, so an object that only handles clicks can still be clicked.
        Object* press = FindHandler<IPointerDownHandler>(target);
        if (press != nullptr)
            Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(_pointer); });
        else
            press = FindHandler<IPointerClickHandler>(target);
        _pointer.pointerPress = press ? press->GetHandle() : Handle<Object>();
        _pointer.eligibleForClick = press != nullptr;
        Object* drag = FindHandler<IDragHandler>(target);
        _pointer.pointerDrag = drag ? drag->GetHandle() : Handle<Object>();
        return;
    }
    if (!_pointerDown)
        return; // a touch that began before the UI listened
    place(touch->position);
    // The last position is already stored, but a release skips the drag code below: movement in
    // this frame reaches the handlers through OnEndDrag, not OnDrag.
    if (touch->Released()) {
        release(touch->phase == TouchPhase::Canceled);
        return;
    }
    SetEnter(Raycast(touch->position));
    Object* drag = _pointer.pointerDrag.Get();
    if (drag != nullptr && !_pointer.dragging) {
        // The distance is measured from the press point and grows with pixel density: at 192 dpi
        // it is twice DragThresholdPixels, so the finger travels about the same physical distance.
        const float threshold = DragThresholdPixels * _dpi / 96.0f;
        if ((_pointer.screenPosition - _pointer.pressScreenPosition).Magnitude() >= threshold) {
            _pointer.dragging = true;
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_pointer); });
            // When the drag belongs to another object, such as a list around a button, the pressed
            // object is let go with an up call and loses its click. An object that handles both
            // keeps its press.
            Object* press = _pointer.pointerPress.Get();
            if (press != nullptr && press != drag) {
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
                _pointer.eligibleForClick = false;
                _pointer.pointerPress.Reset();
            }
        }
    }
    // Also runs in the frame the drag begins, right after OnBeginDrag. A finger that rests sends
    // nothing.
    if (_pointer.dragging && !(_pointer.screenDelta == Vector2::Zero()))
        Execute<IDragHandler>(_pointer.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(_pointer); });
}

// --- keyboard ------------------------------------------------------------------------------

InputField* UiSystem::FocusedField() const
{
    return dynamic_cast<InputField*>(_focused.Get());
}

void UiSystem::SetFocus(InputField* field)
{
    // Returning early when nothing changes spares the field repeated callbacks. _focused is
    // switched before either callback, so code called from OnFocusLost already sees the new owner
    // through FocusedField().
    InputField* previous = FocusedField();
    if (previous == field)
        return;
    _focused = field ? field->GetHandle() : Handle<Component>();
    if (previous)
        previous->OnFocusLost();
    if (field)
        field->OnFocusGained();
    // Without SDL video, as in a headless run, focus still moves but SDL's text input is left
    // alone.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (field)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

void UiSystem::TypeText(std::string_view utf8)
{
    // Text without a focused field is dropped.
    if (InputField* field = FocusedField())
        field->InsertText(utf8);
}

void UiSystem::PressKey(UiKey key)
{
    if (InputField* field = FocusedField())
        field->HandleKey(key);
}

void UiSystem::HandleEvent(const SDL_Event& event)
{
    // Characters arrive as SDL text events in UTF-8, already composed by the keyboard layout. Key
    // events are used only for editing keys, so a letter is not entered twice. SDL repeats
    // key-down events while a key is held, so a held Backspace keeps deleting.
    if (event.type == SDL_TEXTINPUT) {
        TypeText(event.text.text);
        return;
    }
    if (event.type != SDL_KEYDOWN)
        return;
    switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE: PressKey(UiKey::Backspace); break;
    case SDLK_DELETE: PressKey(UiKey::Delete); break;
    case SDLK_LEFT: PressKey(UiKey::Left); break;
    case SDLK_RIGHT: PressKey(UiKey::Right); break;
    case SDLK_HOME: PressKey(UiKey::Home); break;
    case SDLK_END: PressKey(UiKey::End); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: PressKey(UiKey::Enter); break;
    case SDLK_ESCAPE: PressKey(UiKey::Escape); break;
    default: break;
    }
}

} // namespace Engine
