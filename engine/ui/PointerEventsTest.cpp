/*
 * Drives taps and drags through a test world and checks which objects receive them and in what
 * order. EventLog components append their calls to one list, while Button tests count clicks
 * instead. Taps and drags are given in window pixels but objects are sized in canvas units, two to
 * a pixel here, so distances have to be converted before they are compared.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Engine::Testing::UiWorld;

namespace {

// Writes every pointer event it gets as "Name.Event" lines.
class EventLog final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    // Keeps a pointer to the caller's list instead of a copy, so all the loggers of a test write
    // to one list and the order of events across objects shows.
    explicit EventLog(std::vector<std::string>& lines)
        : _lines(&lines)
    {
    }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData& data) override
    {
        Note("BeginDrag");
        // Kept at both BeginDrag and Drag, so after a drag it holds the last position reported, in
        // canvas units.
        lastPosition = data.position;
    }
    void OnDrag(PointerEventData& data) override
    {
        Note("Drag");
        lastPosition = data.position;
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    Vector2 lastPosition;

private:
    void Note(const char* what) { _lines->push_back(GetObject()->Name() + "." + what); }
    std::vector<std::string>* _lines;
};

class PointerEvents : public ::testing::Test {
protected:
    PointerEvents()
        : canvas(ui.MakeCanvas())
    {
    }
    // In window pixels, as Tap, Drag and Raycast take it. The same point is (540, 960) in canvas
    // units.
    Vector2 Centre() const { return Vector2{270.0f, 480.0f}; } // middle of the 540 x 960 window
    UiWorld ui;
    Canvas& canvas;
    std::vector<std::string> log;
};

} // namespace

TEST_F(PointerEvents, ClickReachesOnlyTheFrontMostTarget)
{
    // Both images are centred, so Back reaches 200 units from the middle and Front only 100. The
    // second tap, at 150 units, can therefore hit Back alone.
    Image& back = ui.MakeImage("Back", *canvas.GetObject(), {}, {400.0f, 400.0f});
    Image& front = ui.MakeImage("Front", *canvas.GetObject(), {}, {200.0f, 200.0f});
    back.GetObject()->AddComponent<EventLog>(log);
    front.GetObject()->AddComponent<EventLog>(log);
    ui.Frame();

    ui.Tap(Centre());
    EXPECT_EQ(log, (std::vector<std::string>{"Front.Down", "Front.Up", "Front.Click"}));
    log.clear();
    ui.Tap(Centre() + Vector2{75.0f, 0.0f}); // 150 units right: outside the front one
    EXPECT_EQ(log, (std::vector<std::string>{"Back.Down", "Back.Up", "Back.Click"}));

    // A canvas with a higher sorting order is in front whatever the hierarchy says.
    Canvas& overlay = ui.MakeCanvas("Overlay", 5);
    // Popup covers the centre, where Front took the first tap, so only the canvas order can decide
    // who gets this one.
    Image& popup = ui.MakeImage("Popup", *overlay.GetObject(), {}, {100.0f, 100.0f});
    popup.GetObject()->AddComponent<EventLog>(log);
    ui.Frame();
    // The lines from the tap on Back are still in the list and would break the exact comparison
    // below.
    log.clear();
    ui.Tap(Centre());
    EXPECT_EQ(log, (std::vector<std::string>{"Popup.Down", "Popup.Up", "Popup.Click"}));
}

TEST_F(PointerEvents, BlockingCanvasGroupStopsClicksGoingThrough)
{
    Image& buttonImage = ui.MakeImage("Button", *canvas.GetObject(), {}, {300.0f, 120.0f});
    Button& button = buttonImage.GetObject()->AddComponent<Button>();
    int clicks = 0;
    Subscription subscription = button.OnClick().Subscribe([&] { ++clicks; });

    // A modal cover over the whole screen, not interactable, blocking raycasts.
    Object& cover = ui.MakeRect("Cover", *canvas.GetObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {0.0f, 0.0f});
    Image& shade = cover.AddComponent<Image>();
    shade.SetColor(Color{0.0f, 0.0f, 0.0f, 0.5f});
    CanvasGroup& group = cover.AddComponent<CanvasGroup>();
    // Not interactable is a separate setting from not blocking: the cover still stops the tap, as
    // the raycast check below shows.
    group.SetInteractable(false);
    ui.Frame();

    ui.Tap(Centre());
    EXPECT_EQ(clicks, 0) << "the click went through the cover";
    EXPECT_EQ(ui.ui->Raycast(Centre()), &cover);

    // Once the cover lets rays through, the button behind gets the tap.
    group.SetBlocksRaycasts(false);
    ui.Tap(Centre());
    EXPECT_EQ(clicks, 1);

    // A group over the button itself that is not interactable: the button is
    // hit (nothing behind it gets the tap) but does not click.
    group.SetBlocksRaycasts(true);
    // With the cover inactive, its blocking no longer counts, and the group on the button itself
    // is the only one left to affect the tap.
    cover.SetActive(false);
    CanvasGroup& own = buttonImage.GetObject()->AddComponent<CanvasGroup>();
    own.SetInteractable(false);
    ui.Tap(Centre());
    EXPECT_EQ(clicks, 1);
    // The button was never disabled directly; its state follows from the group on its object.
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);
    own.SetInteractable(true);
    ui.Tap(Centre());
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, TargetsOutsideAMaskAreNotHit)
{
    // The mask spans -100 to 100 around the centre and Row spans 50 to 250. The tap 50 units up is
    // right on Row's bottom edge, so the first check needs that edge to count as inside.
    Object& viewport = ui.MakeRect("Viewport", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200.0f, 200.0f});
    viewport.AddComponent<RectMask>();
    Image& inside = ui.MakeImage("Row", viewport, {0.0f, 150.0f}, {200.0f, 200.0f}); // half sticks out above
    inside.GetObject()->AddComponent<EventLog>(log);
    ui.Frame();
    ui.Tap(Centre() + Vector2{0.0f, 25.0f}); // 50 units up: inside both
    // Down, Up and Click.
    EXPECT_EQ(log.size(), 3u);
    log.clear();
    ui.Tap(Centre() + Vector2{0.0f, 100.0f}); // 200 units up: on the row but outside the mask
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerEvents, DragSequenceAndPositionsInCanvasUnits)
{
    Image& pad = ui.MakeImage("Pad", *canvas.GetObject(), {}, {600.0f, 600.0f});
    EventLog& events = pad.GetObject()->AddComponent<EventLog>(log);
    ui.Frame();
    // 100 pixels right in 4 frames = 200 canvas units at scale 0.5.
    ui.Drag(Centre(), Centre() + Vector2{100.0f, 0.0f}, 4);
    // Each of the four frames gives a Drag, with BeginDrag ahead of the first. The pointer is
    // still over Pad at the release, 200 units out of 300, and Pad is both the pressed and the
    // dragged object, so it gets its Click even after a drag, between Up and EndDrag.
    EXPECT_EQ(log,
        (std::vector<std::string>{"Pad.Down", "Pad.BeginDrag", "Pad.Drag", "Pad.Drag", "Pad.Drag", "Pad.Drag", "Pad.Up",
            "Pad.Click", "Pad.EndDrag"}));
    // Positions count from the canvas's bottom-left corner, so the drag starts at 540 and ends at
    // 740. The press position stays at 540 throughout.
    EXPECT_NEAR(events.lastPosition.x, 540.0f + 200.0f, 1e-3f);
    EXPECT_NEAR(events.lastPosition.y, 960.0f, 1e-3f);
    EXPECT_NEAR(ui.ui->Pointer().pressPosition.x, 540.0f, 1e-3f);

    // A short wobble under the drag threshold stays a tap.
    log.clear();
    ui.Drag(Centre(), Centre() + Vector2{3.0f, 0.0f}, 2);
    // With no BeginDrag there is no EndDrag either.
    EXPECT_EQ(log, (std::vector<std::string>{"Pad.Down", "Pad.Up", "Pad.Click"}));
}

TEST_F(PointerEvents, DraggingAParentCancelsTheButtonsClick)
{
    Image& list = ui.MakeImage("List", *canvas.GetObject(), {}, {600.0f, 600.0f});
    list.GetObject()->AddComponent<EventLog>(log); // the drag handler
    Image& row = ui.MakeImage("Row", *list.GetObject(), {}, {500.0f, 100.0f});
    Button& button = row.GetObject()->AddComponent<Button>();
    int clicks = 0;
    Subscription subscription = button.OnClick().Subscribe([&] { ++clicks; });
    ui.Frame();

    // The press lands on the button in Row, but the drag goes to List, the nearest object above it
    // that handles drags. Because the two differ, the button loses its press and its click.
    ui.Drag(Centre(), Centre() + Vector2{0.0f, 60.0f}, 3);
    EXPECT_EQ(clicks, 0);
    // List logs no Down before this, since the button below it took the press.
    EXPECT_EQ(log.front(), "List.BeginDrag");
    EXPECT_EQ(log.back(), "List.EndDrag");
    EXPECT_FALSE(button.IsPressed());
    // A cancelled click must not leave the button stuck: the next plain tap counts as usual.
    ui.Tap(Centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, HandlersMayDestroyWhatTheyWereCalledFor)
{
    Image& image = ui.MakeImage("Once", *canvas.GetObject(), {}, {200.0f, 200.0f});
    Button& button = image.GetObject()->AddComponent<Button>();
    int clicks = 0;
    Subscription subscription = button.OnClick().Subscribe([&] {
        ++clicks;
        // The object is destroyed while its own button is still handling the click, so code that
        // runs after the callback cannot count on it being there.
        ui.world.Destroy(image.GetObject());
    });
    ui.Frame();
    ui.Tap(Centre());
    // A second tap at the same point must find nothing, which keeps the count at 1.
    ui.Tap(Centre());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.ui->Raycast(Centre()), nullptr);
}
