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
#include "engine/ui/testing/UiTesting.h"
#include "ui/UIComponents.h"
#include "ui/testing/TableLocalization.h"

namespace CodeBase::UI::Testing {

class ScreenRig {
public:
    explicit ScreenRig(int width = 540, int height = 960)
        : ui(width, height)
    {
        Engine::UiComponents::RegisterLoaders(data);
        Engine::UiComponents::Register(registry);
        RegisterUiComponents(registry);
        canvasObject = ui.world.CreateObject("UI");
        canvas = &canvasObject->AddComponent<Engine::Canvas>();
        canvas->SetReferenceResolution({1080.0f, 1920.0f});
        canvas->SetMatchWidthOrHeight(0.5f);
    }

    // The template at `path` under the canvas.
    Engine::Object* Build(std::string_view path) { return templates.Instantiate(ui.world, path, canvasObject); }

    Engine::Testing::UiWorld ui;
    Engine::AssetDatabase data{SKYPORT_DATA_DIR};
    Engine::ComponentRegistry registry;
    Engine::TemplateLibrary templates{data, registry};
    TableLocalization localization{data};
    Engine::Object* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
};

} // namespace CodeBase::UI::Testing
