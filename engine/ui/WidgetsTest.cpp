/*
 * Tests buttons, toggles, sliders and input fields through a headless UI world. Pointer input goes
 * through the real input system and takes effect only when a frame runs, so the tests alternate
 * input with frames before checking state. Keyboard text is handed straight to the UI system, and
 * its effects are checked without a frame in between.
 */
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/testing/UiTesting.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::UiWorld;

namespace {

// Each test gets a fresh world with one canvas. The window is 540 x 960, half the 1080 x 1920
// reference, so At starts from the centre (270, 480) and halves canvas units: (0, 400) becomes
// pixel (270, 680).
class Widgets : public ::testing::Test {
protected:
    Widgets()
        : canvas(ui.MakeCanvas())
    {
    }
    // Screen pixels of a canvas point given from the canvas centre.
    Vector2 At(Vector2 fromCentre) const { return Vector2{270.0f, 480.0f} + fromCentre * 0.5f; }
    // Must stay declared before canvas: members are initialised in declaration order, and canvas
    // is made from it.
    UiWorld ui;
    Canvas& canvas;
};

} // namespace

TEST_F(Widgets, ButtonTintsFollowThePressAndDisabledStates)
{
    Image& image = ui.MakeImage("Play", *canvas.GetObject(), {}, {300.0f, 100.0f});
    Button& button = image.GetObject()->AddComponent<Button>();
    ColorBlock colors;
    // Without a fade the tint is at its final colour after a single frame, so the exact
    // comparisons below hold.
    colors.fadeDuration = 0.0f;
    button.SetColors(colors);
    ui.Frame();
    EXPECT_EQ(image.Tint(), colors.normalColor);

    ui.input.PointerDown(At({}));
    ui.Frame();
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(image.Tint(), colors.pressedColor);
    ui.input.PointerMove(At({0.0f, 400.0f})); // slid off the button: no longer pressed, no click
    ui.Frame();
    EXPECT_EQ(image.Tint(), colors.normalColor);
    int clicks = 0;
    // Subscribed while the pointer is still down, so a click raised by the release would be
    // counted.
    Subscription subscription = button.OnClick().Subscribe([&] { ++clicks; });
    ui.input.PointerUp(At({0.0f, 400.0f}));
    ui.Frame();
    EXPECT_EQ(clicks, 0);

    button.SetInteractable(false);
    ui.Frame();
    EXPECT_EQ(image.Tint(), colors.disabledColor);
    // A disabled button must ignore both routes, the pointer and a direct call.
    ui.Tap(At({}));
    button.Press();
    EXPECT_EQ(clicks, 0);
    // The author's colour is untouched by the transitions.
    EXPECT_EQ(image.GetColor(), Color::White());
}

TEST_F(Widgets, TogglesOfAGroupKeepOneOn)
{
    ToggleGroup& group = canvas.GetObject()->AddComponent<ToggleGroup>();
    Toggle* toggles[3];
    std::vector<std::string> changes;
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < 3; ++i) {
        // Centres lie at -300, 0 and 300 with a width of 200, so a tap at the canvas centre hits
        // only toggle 1.
        Image& image = ui.MakeImage(
            "Tab" + std::to_string(i), *canvas.GetObject(), {-300.0f + 300.0f * i, 0.0f}, {200.0f, 100.0f});
        toggles[i] = &image.GetObject()->AddComponent<Toggle>();
        toggles[i]->SetGroup(&group);
        // The index is captured by value because the loop variable changes; the list is shared by
        // reference so the order across toggles is kept.
        subscriptions.push_back(toggles[i]->OnValueChanged().Subscribe(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); }));
    }
    toggles[0]->SetIsOn(true);
    ui.Frame();
    ui.Tap(At({0.0f, 0.0f}));
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    ui.Tap(At({0.0f, 0.0f})); // tapping the one that is on keeps it on
    EXPECT_TRUE(toggles[1]->IsOn());
    // The old toggle reports off before the new one reports on, and the second tap adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));

    group.SetAllowSwitchOff(true);
    ui.Tap(At({0.0f, 0.0f}));
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(Widgets, SliderTakesItsValueFromThePressAndTheDrag)
{
    Object& slider = ui.MakeRect("Slider", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400.0f, 40.0f});
    slider.AddComponent<Image>();
    Object& area = ui.MakeRect("Fill Area", slider, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {0.0f, 0.0f});
    Object& fill = ui.MakeRect("Fill", area, {0.0f, 0.0f}, {0.0f, 1.0f}, {}, {0.0f, 0.0f});
    Slider& control = slider.AddComponent<Slider>();
    control.SetFillRect(fill.GetComponent<RectTransform>());
    control.SetRange(0.0f, 10.0f);
    control.SetWholeNumbers(true);
    std::vector<float> values;
    Subscription subscription = control.OnValueChanged().Subscribe([&](float v) { values.push_back(v); });
    ui.Frame();

    // The slider spans -200 to 200, so x = 100 is (100 + 200) / 400 = 0.75 of the range 0 to 10,
    // which is 7.5.
    ui.Tap(At({100.0f, 0.0f})); // three quarters along
    EXPECT_EQ(control.Value(), 8.0f); // 7.5 rounds half to even
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->Size().x, 400.0f * 0.8f);
    // Each of the four moves covers 150 units, from 100 down to -500, while the slider starts at
    // -200; the value must stop at the range's minimum.
    ui.Drag(At({100.0f, 0.0f}), At({-500.0f, 0.0f}), 4); // dragged past the start
    EXPECT_EQ(control.Value(), 0.0f);
    EXPECT_EQ(values.front(), 8.0f);
    EXPECT_EQ(values.back(), 0.0f);
    control.SetValue(std::nanf(""));
    // A stored NaN would fail here, since NaN compares unequal to everything.
    EXPECT_EQ(control.Value(), 0.0f);
}

TEST_F(Widgets, InputFieldEditsWithinItsRules)
{
    Image& box = ui.MakeImage("Name", *canvas.GetObject(), {}, {500.0f, 100.0f});
    Object& label = ui.MakeRect("Label", *box.GetObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {-20.0f, 0.0f});
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(40);
    InputField& field = box.GetObject()->AddComponent<InputField>();
    field.SetTextComponent(&text);
    field.SetCharacterLimit(8);
    field.SetText("Player 1");
    std::vector<std::string> ended;
    Subscription subscription = field.OnEndEdit().Subscribe([&](const std::string& t) { ended.push_back(t); });
    ui.Frame();

    ui.Tap(At({}));
    ASSERT_TRUE(field.IsFocused());
    EXPECT_EQ(ui.ui->FocusedField(), &field);
    // The starting text has eight code points, exactly the limit, so it is cleared to make room
    // for typing.
    for (int i = 0; i < 8; ++i)
        ui.ui->PressKey(UiKey::Backspace);
    ui.ui->TypeText("Jörg\n\x01\t<b>Ünal");
    // The result takes ten bytes, as ö and Ü need two each, which shows that the limit counts code
    // points and not bytes.
    EXPECT_EQ(field.GetText(), "Jörg<b>Ü"); // control characters dropped, cut at 8 code points
    EXPECT_EQ(text.GetText(), field.GetText());
    EXPECT_FALSE(text.SupportRichText()); // shown as typed
    ui.ui->PressKey(UiKey::Home);
    // Removes the leading J, leaving seven code points, so the J typed next fits the limit and
    // puts the caret at 1.
    ui.ui->PressKey(UiKey::Delete);
    ui.ui->TypeText("J");
    EXPECT_EQ(field.CaretPosition(), 1);
    ui.ui->PressKey(UiKey::Enter);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Jörg<b>Ü"}));

    // Escape puts back the text editing started with; typing unfocused does nothing.
    field.ActivateInputField();
    ui.ui->TypeText("xyz");
    ui.ui->PressKey(UiKey::Escape);
    EXPECT_EQ(field.GetText(), "Jörg<b>Ü");
    ui.ui->TypeText("more");
    EXPECT_EQ(field.GetText(), "Jörg<b>Ü");

    // A tap elsewhere ends editing; text set from code obeys the same rules.
    field.ActivateInputField();
    Image& elsewhere = ui.MakeImage("Elsewhere", *canvas.GetObject(), {0.0f, 500.0f}, {200.0f, 100.0f});
    (void)elsewhere;
    // Canvases lay out at the end of a frame and the pointer is routed at the start, so the new
    // image needs this frame before it can be hit.
    ui.Frame();
    ui.Tap(At({0.0f, 500.0f}));
    EXPECT_FALSE(field.IsFocused());
    field.SetContentType(InputField::ContentType::IntegerNumber);
    // The letter and the second minus are dropped; only a leading minus is kept.
    field.SetText("-12a3-4");
    EXPECT_EQ(field.GetText(), "-1234");
    // The integer rule still applies: the two bad bytes and the letters are not digits, so nothing
    // remains.
    field.SetText(std::string("\xff\xfe") + "ok");
    EXPECT_EQ(field.GetText(), "");
}
