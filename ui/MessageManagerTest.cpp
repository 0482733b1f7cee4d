/*
 * Checks that the message manager serves pop-ups from fixed pools instead of creating them. The
 * fixture counts template instantiations while the first Init fills both pools, and the tests then
 * drive the manager with more pop-ups than it has slots, a language change, passing time and a
 * second Init. Slot cursors, labels, positions and active flags show which pooled object took each
 * request. Time moves only when a test advances the rig, so pop-ups requested in a row overlap.
 */
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/MessageManager.h"
#include "ui/UIMessageController.h"
#include "ui/WorldMessageController.h"
#include "ui/testing/MenuRig.h"

namespace {

using namespace CodeBase::UI;

// The pop-up pools over the game's templates: the screen pop-ups under the
// canvas, the world pop-ups under the manager's object.
class TextPopups : public ::testing::Test {
protected:
    void SetUp() override
    {
        managerObject = rig.screens.world.CreateObject("Managers");
        messages = &managerObject->AddComponent<MessageManager>();
        messages->UIMessagesTransform = Engine::MakeHandle(rig.screens.canvasObject);
        // Each call is one object made, so a count that stays put proves that later pop-ups came
        // from the pools. SetTemplates has to come before Init, which builds the pools through
        // this function.
        messages->SetTemplates([this](std::string_view path, Engine::Object& parent) {
            ++built;
            return rig.screens.templates.Instantiate(rig.screens.world, path, &parent);
        });
        messages->Construct(rig.screens.localization);
        messages->Init();
    }
    int WorldShown() const
    {
        int shown = 0;
        for (int slot = 0; slot < MessageManager::WorldMessagesCount; ++slot)
            shown += messages->WorldMessage(slot)->GetObject()->ActiveSelf() ? 1 : 0;
        return shown;
    }
    std::string Text(int slot) const { return messages->UIMessage(slot)->Label()->GetText(); }

    Testing::MenuRig rig;
    Engine::Object* managerObject = nullptr;
    MessageManager* messages = nullptr;
    int built = 0;
};

TEST_F(TextPopups, ThePoolsAreBuiltOnceAndARaceCreatesNoPopup)
{
    EXPECT_EQ(built, MessageManager::WorldMessagesCount + MessageManager::UIMessagesCount);
    messages->Init();
    // Twenty rounds overrun both pools: the world cursor wraps once past 15 and the screen cursor
    // six times past 3, so a pool that grew on demand would raise the count.
    for (int i = 0; i < 20; ++i) {
        messages->ShowWorldMessge("+1", {static_cast<float>(i), 0.0f, 0.0f});
        messages->ShowUIMessage("NICE", Engine::Color::White(), UiMessagePlacement::Center, 0.65f, 0.73f, 0.0f);
    }
    rig.Seconds(2.0f);
    EXPECT_EQ(built, MessageManager::WorldMessagesCount + MessageManager::UIMessagesCount);
}

TEST_F(TextPopups, AFourthScreenPopupReusesTheFirstSlotWithItsNewTextPlaceAndKey)
{
    messages->ShowLocalizedUIMessage("race.perfect", Engine::Color::White(), UiMessagePlacement::Top, 0.6f, 1.25f, 0.0f);
    messages->ShowUIMessage("B", Engine::Color::White(), UiMessagePlacement::Center, 0.6f, 1.0f, 0.0f);
    messages->ShowUIMessage("C", Engine::Color::White(), UiMessagePlacement::Center, 0.6f, 1.0f, 0.0f);
    // Three requests move the cursor 0, 1, 2 and back to 0, so the next one lands on the slot that
    // holds the keyed text.
    EXPECT_EQ(messages->NextUISlot(), 0);
    const Engine::Color blue{0.2f, 0.6f, 1.0f, 1.0f};
    messages->ShowUIMessage("D", blue, UiMessagePlacement::Center, 0.6f, 1.0f, 0.0f);
    EXPECT_EQ(Text(0), "D");
    EXPECT_EQ(messages->UIMessage(0)->Label()->GetColor(), blue);
    auto* rect = messages->UIMessage(0)->GetComponent<Engine::RectTransform>();
    // Slot 0 was last placed at Top, so finding the Center position here shows that reuse rewrites
    // the placement along with text and colour.
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{0.0f, 300.0f}));
    rig.screens.localization.Use("ja"); // slot 0 holds plain text now: untouched
    EXPECT_EQ(Text(0), "D");
}

TEST_F(TextPopups, ALanguageChangeRetranslatesKeyedPopupsOnlyWithinTheEnglishFootprint)
{
    messages->ShowLocalizedUIMessage(
        "race.good_landing", Engine::Color::White(), UiMessagePlacement::Center, 0.65f, 0.73f, 0.0f);
    messages->ShowUIMessage("+1", Engine::Color::White(), UiMessagePlacement::Top, 0.65f, 0.73f, 0.0f);
    // The switch comes while both pop-ups are in use: slot 0 was given a key and slot 1 plain
    // text, so only slot 0 may change.
    rig.screens.localization.Use("de");
    const std::string german = rig.screens.localization.Translate("race.good_landing");
    EXPECT_EQ(Text(0), german);
    EXPECT_EQ(Text(1), "+1");
    UIMessageController& landing = *messages->UIMessage(0);
    EXPECT_LE(landing.Label()->FontSize(), landing.AuthoredFontSize());
}

TEST_F(TextPopups, AScreenPopupGrowsHoldsAndFadesAway)
{
    messages->ShowUIMessage("NICE", Engine::Color::White(), UiMessagePlacement::Center, 0.65f, 0.73f, 0.0f);
    UIMessageController& popup = *messages->UIMessage(0);
    EXPECT_TRUE(popup.IsShown());
    // The growth is over by 0.35 s, leaving the scale at the requested 0.73; at 1.55 s in total
    // the hold and the fade have ended as well.
    rig.Seconds(0.35f);
    EXPECT_NEAR(popup.GetTransform().LocalScale().x, 0.73f, 1e-4f);
    rig.Seconds(1.2f);
    EXPECT_FALSE(popup.IsShown());
}

TEST_F(TextPopups, SixteenWorldPopupsInAMomentRestartTheFirstAtItsNewPlace)
{
    // Calls 0 to 14 fill the fifteen slots. Call 15 wraps to slot 0, moving it to x = 15 and
    // leaving the cursor at 1.
    for (int i = 0; i < 16; ++i)
        messages->ShowWorldMessge("+1", {static_cast<float>(i), 1.0f, 0.0f});
    EXPECT_EQ(messages->NextWorldSlot(), 1);
    EXPECT_FLOAT_EQ(messages->WorldMessage(0)->GetTransform().Position().x, 15.0f);
    EXPECT_EQ(WorldShown(), 15);
    // One second is past the 0.9 s world duration, so slot 1 has stopped; the objects themselves
    // are counted only after a further 0.4 s.
    rig.Seconds(1.0f);
    EXPECT_FALSE(messages->WorldMessage(1)->IsActive());
    rig.Seconds(0.4f);
    EXPECT_EQ(WorldShown(), 0);
}

TEST_F(TextPopups, AfterInitNothingIsShownAndTheNextWorldPopupTakesSlotZero)
{
    for (int i = 0; i < 4; ++i)
        messages->ShowWorldMessge("+1", {0.0f, 0.0f, 0.0f});
    // No time passes before the second Init, so the pop-up is hidden by the reset and not by
    // running out. The four world pop-ups leave the cursor at 4, which the reset must also bring
    // back to 0.
    messages->ShowUIMessage("NICE", Engine::Color::White(), UiMessagePlacement::Top, 2.0f, 1.0f, 0.0f);
    messages->Init();
    EXPECT_EQ(WorldShown(), 0);
    EXPECT_FALSE(messages->UIMessage(0)->IsShown());
    EXPECT_EQ(messages->NextWorldSlot(), 0);
    messages->ShowWorldMessge("+1", {3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(messages->WorldMessage(0)->IsActive());
}

} // namespace
