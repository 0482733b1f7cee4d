#pragma once

// A headless UI world for tests and benchmarks: the null renderer at a chosen
// window size, the UI system fed by a real InputSystem, and short ways to
// build rectangles and drive the pointer.

#include "engine/input/InputSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <memory>
#include <string>

namespace Engine::Testing {

class UiWorld {
public:
    // Draws::Skipped: a world nobody draws, as a headless game's.
    explicit UiWorld(int width = 540, int height = 960, NullRenderer::Draws draws = NullRenderer::Draws::Counted)
    {
        RenderSystem::Install(world, std::make_unique<NullRenderer>(width, height, draws));
        ui = &UiSystem::Of(world);
        ui->SetInput(&input);
        input.SetScreen(width, height);
    }

    // A screen canvas at the top of the scene.
    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0)
    {
        Object* object = world.CreateObject(name);
        Canvas& canvas = object->AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A rectangle under parent: anchors, anchored position and size delta.
    Object& MakeRect(const std::string& name, Object& parent, Vector2 anchorMin, Vector2 anchorMax,
        Vector2 position = {}, Vector2 sizeDelta = {100.0f, 100.0f}, Vector2 pivot = {0.5f, 0.5f})
    {
        Object* object = world.CreateObject(name, &parent);
        auto& rect = object->AddComponent<RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition(position);
        return *object;
    }

    // A centred rectangle with an Image (a raycast target).
    Image& MakeImage(const std::string& name, Object& parent, Vector2 position, Vector2 size)
    {
        Object& object = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return object.AddComponent<Image>();
    }

    // One frame: the input latched, then the world's frame.
    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            input.BeginFrame();
            world.RunFrames(1);
        }
    }

    // Screen pixels (origin bottom-left) of a canvas point (units from its bottom-left).
    Vector2 Screen(const Canvas& canvas, Vector2 canvasPoint) const { return canvas.CanvasToScreen(canvasPoint); }

    void Tap(Vector2 screen)
    {
        input.PointerDown(screen);
        Frame();
        input.PointerUp(screen);
        Frame();
    }

    // Down at `from`, `steps` frames of even moves to `to`, then up.
    void Drag(Vector2 from, Vector2 to, int steps)
    {
        input.PointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            input.PointerMove(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        input.PointerUp(to);
        Frame();
    }

    World world;
    InputSystem input;
    UiSystem* ui = nullptr;
};

} // namespace Engine::Testing
