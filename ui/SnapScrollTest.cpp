/*
 * Exercises paging by drags and calls, and a carousel on the same view, in a test scene. Build
 * creates the view with its pages and records each PageChanged value in pages_; Drag shifts the
 * view between the begin and end handlers, and rig.Frame lets the easing run. Each test calls
 * Build first, because the pointers it fills start out null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/IPageIndicator.h"
#include "ui/PageContent.h"
#include "ui/PagesCarousel.h"
#include "ui/SnapScrollHorizontal.h"
#include "ui/testing/ScreenRig.h"

namespace {

using namespace CodeBase::UI;

// Records what the scroll tells its indicator; a selected value of -1 means that neither Setup nor
// Select has run.
class Dots final : public IPageIndicator {
public:
    void Setup(int pages) override
    {
        count = pages;
        shown = pages > 1;
        selected = 0;
    }
    void Select(int page) override { selected = page; }
    int count = 0;
    bool shown = false;
    int selected = -1;
};

// A horizontal scroll view of `pages` pages, each as wide as the view.
class PagedList : public ::testing::Test {
protected:
    void Build(int pages)
    {
        view = rig.world.CreateObject("List", rig.canvasObject);
        auto& viewRect = view->AddComponent<Engine::RectTransform>();
        viewRect.SetSizeDelta({1000.0f, 600.0f});
        Engine::Object* content = rig.world.CreateObject("Content", view);
        auto& contentRect = content->AddComponent<Engine::RectTransform>();
        contentRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        contentRect.SetPivot({0.0f, 0.5f});
        // Five pages make the content 5000 wide against a view of 1000, leaving 4000 to scroll:
        // four steps of one page.
        contentRect.SetSizeDelta({1000.0f * static_cast<float>(pages), 600.0f});
        for (int i = 0; i < pages; ++i) {
            Engine::Object* page = rig.world.CreateObject("Page", content);
            page->AddComponent<Engine::RectTransform>();
            page->AddComponent<Engine::LayoutElement>();
            page->AddComponent<PageContent>();
        }
        scrollRect = &view->AddComponent<Engine::ScrollRect>();
        scrollRect->SetContent(&contentRect);
        scrollRect->SetHorizontal(true);
        scrollRect->SetVertical(false);
        // With no limits at the ends and no inertia, the positions the tests read come from the
        // drag and the easing alone.
        scrollRect->SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
        scrollRect->SetInertia(false);
        scroll = &view->AddComponent<SnapScrollHorizontal>();
        // Set before Construct, whose Setup call the dots have to receive.
        scroll->SetPageIndicator(&dots);
        changes = scroll->PageChanged.Subscribe([this](int page) { pages_.push_back(page); });
        scroll->Construct(pages, true);
        // This frame lets Start run, which turns the easing on.
        rig.Frame();
    }
    // The player drags the view by `share` of a page.
    void Drag(float share)
    {
        // The handlers ignore the event data, so a default one is enough.
        Engine::PointerEventData data;
        scroll->OnBeginDrag(data);
        // Turns pages into normalized position: 0.3 of a page out of five is 0.3 * 0.25 = 0.075.
        scrollRect->SetHorizontalNormalizedPosition(
            scrollRect->HorizontalNormalizedPosition() + share * scroll->PageLength());
        scroll->OnEndDrag(data);
    }
    float Position() const { return scrollRect->HorizontalNormalizedPosition(); }

    Testing::ScreenRig rig;
    Engine::Object* view = nullptr;
    Engine::ScrollRect* scrollRect = nullptr;
    SnapScrollHorizontal* scroll = nullptr;
    Dots dots;
    std::vector<int> pages_;
    Engine::Subscription changes;
};

TEST_F(PagedList, ADragOfAThirdOfAPageTurnsOnePageAndTheViewGlidesThere)
{
    Build(5);
    EXPECT_FLOAT_EQ(scroll->PageLength(), 0.25f);
    scroll->NextPage();
    // After 60 frames only 0.8 to the power of 60, about 0.0000015, of the distance is left, far
    // inside the tolerance.
    rig.Frame(60);
    EXPECT_NEAR(Position(), 0.25f, 1e-3f);
    Drag(0.3f);
    EXPECT_EQ(scroll->CurrentPage(), 3);
    EXPECT_FLOAT_EQ(scroll->TargetPosition(), 0.5f);
    EXPECT_EQ(pages_, (std::vector<int>{1, 2}));
    EXPECT_EQ(dots.selected, 2);
    rig.Frame();
    const float first = Position();
    // The drag left the view at 0.25 + 0.075 = 0.325, so one frame adds 0.175 * 0.2 = 0.035.
    EXPECT_NEAR(first - 0.325f, (0.5f - 0.325f) * 0.2f, 1e-3f); // a fifth of the way a frame
    rig.Frame(60);
    EXPECT_NEAR(Position(), 0.5f, 1e-3f);
}

TEST_F(PagedList, ATinyDragStaysAndADragPastTheEndGlidesBack)
{
    Build(5);
    // Half of the 0.01 threshold, so no page turns.
    Drag(0.005f);
    EXPECT_EQ(scroll->CurrentPage(), 1);
    EXPECT_TRUE(pages_.empty());
    for (int i = 0; i < 4; ++i)
        scroll->NextPage();
    rig.Frame(60);
    pages_.clear();
    // From the last page this reaches 1.0 + 0.6 * 0.25 = 1.15, but there is no sixth page to turn
    // to.
    Drag(0.6f);
    scroll->NextPage();
    EXPECT_EQ(scroll->CurrentPage(), 5);
    EXPECT_TRUE(pages_.empty());
    rig.Frame(60);
    EXPECT_NEAR(Position(), 1.0f, 1e-3f);
    Drag(-1.8f); // a long drag back still turns one page
    EXPECT_EQ(scroll->CurrentPage(), 4);
}

TEST_F(PagedList, OnePageHasNoButtonsNoDotsAndNowhereToGo)
{
    Build(1);
    EXPECT_FALSE(dots.shown);
    EXPECT_FLOAT_EQ(scroll->PageLength(), 1.0f);
    // Passes the threshold by far, so it is the page count that stops the turn here.
    Drag(0.5f);
    scroll->NextPage();
    scroll->PrevPage();
    EXPECT_EQ(scroll->CurrentPage(), 1);
    EXPECT_TRUE(pages_.empty());
}

TEST_F(PagedList, ACarouselSizesItsPagesAndStartsOverOnlyWhenItsPageCountChanges)
{
    Build(4);
    auto& carousel = view->AddComponent<PagesCarousel>();
    carousel._defaultHeight = 300.0f;
    rig.Frame();
    EXPECT_EQ(carousel.PagesCount(), 4);
    for (PageContent* page : view->GetComponentsInChildren<PageContent>(true))
        EXPECT_FLOAT_EQ(page->GetComponent<Engine::LayoutElement>()->PreferredWidth(), 1000.0f);

    scroll->NextPage();
    // Switching the view off and on gives the carousel a chance to count its pages again; four are
    // still there.
    view->SetActive(false);
    view->SetActive(true);
    EXPECT_EQ(scroll->CurrentPage(), 2); // the same pages: it stays

    // With the last page inactive the next count is 3, and this change is what sends the scroll
    // back to page 1.
    view->GetComponentsInChildren<PageContent>(true)[3]->GetObject()->SetActive(false);
    view->SetActive(false);
    view->SetActive(true);
    EXPECT_EQ(carousel.PagesCount(), 3);
    EXPECT_EQ(scroll->CurrentPage(), 1);
    EXPECT_EQ(scroll->PagesCount(), 3);
}

} // namespace
