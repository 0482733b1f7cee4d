#pragma once

// The screens' templates built for a test: a headless UI world (or one
// drawing through a given render backend), the game's data folder, the UI
// toolkit's and the screens' components, and a screen canvas at the
// portrait reference size, with the game's own text tables.

#include <memory>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "ui/UIComponents.h"
#include "ui/testing/TableLocalization.h"

namespace CodeBase::UI::Testing {

class ScreenRig {
public:
    // `backend`: what draws the frames; null draws nothing (the null renderer).
    explicit ScreenRig(int width = 540, int height = 960, std::unique_ptr<Engine::IRenderer> backend = nullptr)
    {
        if (!backend)
            backend = std::make_unique<Engine::NullRenderer>(width, height);
        Engine::RenderSystem::Install(world, std::move(backend));
        Engine::UiSystem::Of(world).SetInput(&input);
        input.SetScreen(width, height);
        Engine::UiComponents::RegisterLoaders(data);
        Engine::UiComponents::Register(registry);
        RegisterUiComponents(registry);
        canvasObject = world.CreateObject("UI");
        canvas = &canvasObject->AddComponent<Engine::Canvas>();
        canvas->SetReferenceResolution({1080.0f, 1920.0f});
        canvas->SetMatchWidthOrHeight(0.5f);
    }

    // The template at `path` under the canvas.
    Engine::Object* Build(std::string_view path) { return templates.Instantiate(world, path, canvasObject); }

    // Frames of the world, the input latched before each.
    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            input.BeginFrame();
            world.RunFrames(1);
        }
    }

    Engine::World world;
    Engine::InputSystem input;
    Engine::AssetDatabase data{SKYPORT_DATA_DIR};
    Engine::ComponentRegistry registry;
    Engine::TemplateLibrary templates{data, registry};
    TableLocalization localization{data};
    Engine::Object* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
};

} // namespace CodeBase::UI::Testing
