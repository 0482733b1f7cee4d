/*
 * Checks that UI components written in a JSON template become live, working objects. The fixture
 * sets up a temporary asset folder, a component registry and a UI world. One test then parses a
 * whole screen, runs a frame, and compares fields, layout and a tap on the button with what the
 * JSON says. The other feeds in a bad enumeration name and expects an error.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/render/GlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Engine;

namespace {

// The button's "ref" is a path from the template's root, so "List/Play" leaves out "Screen"
// itself. The label turns raycasts off, so a tap on it lands on the Image behind.
constexpr const char* Screen = R"({
  "name": "Screen",
  "components": [ { "type": "RectTransform" }, { "type": "Canvas", "sortingOrder": 3 } ],
  "children": [
    { "name": "List",
      "components": [
        { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
          "anchoredPosition": [0, -40], "sizeDelta": [-80, 600] },
        { "type": "VerticalLayoutGroup", "spacing": 12, "childAlignment": "UpperCenter",
          "padding": { "top": 20 }, "childForceExpandWidth": true } ],
      "children": [
        { "name": "Play",
          "components": [
            { "type": "RectTransform" },
            { "type": "Image", "sprite": "UI/Dot", "imageType": "Sliced", "border": [2, 2, 2, 2], "color": "#33CC55" },
            { "type": "Button", "targetGraphic": { "ref": "List/Play", "component": "Image" },
              "colors": { "pressedColor": [0.5, 0.5, 0.5, 1], "fadeDuration": 0 } },
            { "type": "LayoutElement", "preferredHeight": 140 } ],
          "children": [
            { "name": "Label",
              "components": [
                { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                { "type": "Text", "text": "<b>PLAY</b>", "fontSize": 64, "alignment": "MiddleCenter",
                  "raycastTarget": false } ] } ] } ] } ]
})";

class UiTemplates : public ::testing::Test {
protected:
    // Members initialise in declaration order, not in the order of this list. The comma expression
    // creates the folder before the asset database is given its path, and the registry exists
    // before the library refers to it. The process id keeps parallel test runs apart.
    UiTemplates()
        : folder(std::filesystem::temp_directory_path() / ("skyport-ui-" + std::to_string(::getpid())))
        , assets((std::filesystem::create_directories(folder / "UI"), folder))
        , library(assets, registry)
    {
        WritePng(folder / "UI/Dot.png", 8, 8, std::vector<unsigned char>(8 * 8 * 4, 255));
        UiComponents::Register(registry);
        UiComponents::RegisterLoaders(assets);
    }
    ~UiTemplates() override
    {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    AssetDatabase assets;
    ComponentRegistry registry;
    TemplateLibrary library;
    Testing::UiWorld ui;
};

} // namespace

TEST_F(UiTemplates, ScreenTemplateBuildsWorkingWidgets)
{
    Object* screen = ui.world.Instantiate(*library.Parse("UI/Screen", Screen));
    ui.Frame();
    Canvas* canvas = screen->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 3);
    Object* play = &screen->GetTransform().Find("List/Play")->GetObject();
    auto* image = play->GetComponent<Image>();
    auto* button = play->GetComponent<Button>();
    ASSERT_TRUE(image && button && image->GetSprite());
    EXPECT_EQ(image->GetType(), Image::Type::Sliced);
    EXPECT_EQ(button->TargetGraphic(), image);
    EXPECT_EQ(button->Colors().pressedColor, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // Laid out by the list: full width inside the list, preferred height, below the top padding.
    const RectTransform& rect = *play->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rect.Size().x, 1080.0f - 80.0f);
    EXPECT_FLOAT_EQ(rect.Size().y, 140.0f);
    const auto corners = rect.GetWorldCorners();
    // The list starts 40 units down and pads another 20; at a canvas scale of 0.5 these 60 units
    // are 30 pixels, so the button's top is at 930.
    EXPECT_NEAR(corners[1].y, 960.0f - (40.0f + 20.0f) * 0.5f, 1e-3f);

    int clicks = 0;
    Subscription subscription = button->OnClick().Subscribe([&] { ++clicks; });
    // Pixel y 900 falls inside the button, whose 140 units cover 70 pixels, from 930 down to 860.
    ui.Tap({270.0f, corners[1].y - 30.0f});
    EXPECT_EQ(clicks, 1);
    auto* label = play->GetTransform().Find("Label")->GetObject().GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "<b>PLAY</b>");
    EXPECT_FALSE(label->RaycastTarget());
}

TEST_F(UiTemplates, UnknownEnumerationNamesAreAuthoringErrors)
{
    const char* broken = R"({ "components": [ { "type": "RectTransform" },
        { "type": "Text", "alignment": "Centre" } ] })";
    // Parsing and instantiation both sit inside the macro, so the error may come from either step.
    EXPECT_THROW(ui.world.Instantiate(*library.Parse("UI/Broken", broken)), AssetError);
}
