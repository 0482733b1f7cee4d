/*
 * Builds a small page list in a bare world for several block counts and checks the page count, the
 * dots and where the blocks at the page boundary land. The expected positions are in grid units,
 * because the scaling to the page sits on the blocks' parent and not on the blocks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "garage/ModelPages.h"
#include "garage/PageIndicator.h"

namespace {

using CodeBase::Garage::ModelPages;
using CodeBase::Garage::PageIndicator;

// One block count with its expected results; dots is 0 for a single page, so it can differ from
// pages.
struct PagesCase {
    int blocks;
    int pages;
    int dots;
    bool indicatorShown;
};

class PagedBlocks : public ::testing::TestWithParam<PagesCase> { };

// Blocks stand six to a page in three rows of two; the page dots show only
// when there is more than one page.
TEST_P(PagedBlocks, BlocksFillPagesOfSixAndTheDotsCountThePages)
{
    Engine::World world;
    Engine::Object* root = world.CreateObject("Pages");
    root->AddComponent<Engine::RectTransform>().SetSizeDelta({800.0f, 600.0f});
    Engine::Object* container = world.CreateObject("Container", root);
    container->AddComponent<Engine::RectTransform>();
    Engine::Object* dots = world.CreateObject("Indicator", root);
    dots->AddComponent<Engine::RectTransform>();
    auto& indicator = dots->AddComponent<PageIndicator>();
    auto& pages = root->AddComponent<ModelPages>();
    // The handles must be set before Construct, which sets up the indicator and shows the first
    // page through them.
    pages._container = Engine::MakeHandle(container);
    pages._indicator = Engine::MakeHandle(&indicator);
    std::vector<Engine::Object*> blocks;
    for (int i = 0; i < GetParam().blocks; ++i) {
        Engine::Object* block = world.CreateObject("Block", root);
        block->AddComponent<Engine::RectTransform>();
        blocks.push_back(block);
    }
    pages.Construct(blocks);
    EXPECT_EQ(pages.PageCount(), GetParam().pages);
    EXPECT_EQ(indicator.DotsCount(), GetParam().dots);
    EXPECT_EQ(dots->ActiveSelf(), GetParam().indicatorShown);
    if (GetParam().blocks > 6) {
        const auto* seventh = blocks[6]->GetComponent<Engine::RectTransform>();
        EXPECT_EQ(seventh->AnchoredPosition().x, -200.0f);
        EXPECT_EQ(seventh->AnchoredPosition().y, 250.0f);
        EXPECT_NE(&blocks[6]->GetTransform().Parent()->GetObject(), &blocks[5]->GetTransform().Parent()->GetObject())
            << "the seventh block opens the second page";
        // Half the row's width to the left: 2 dots give -25, 3 dots give -50.
        EXPECT_EQ(indicator.MarkerX(), -static_cast<float>(GetParam().dots - 1) * 25.0f)
            << "the marker on the first dot of a centred row 50 apart";
    }
    if (GetParam().blocks >= 6) {
        const auto* sixth = blocks[5]->GetComponent<Engine::RectTransform>();
        EXPECT_EQ(sixth->AnchoredPosition().x, 200.0f);
        EXPECT_EQ(sixth->AnchoredPosition().y, -250.0f);
    }
}

// The counts sit around the rounding up: 6 gives (6 + 5) / 6 = 1 page, 7 gives 12 / 6 = 2, 13
// gives 18 / 6 = 3, and 0 gives 5 / 6 = 0.
INSTANTIATE_TEST_SUITE_P(Counts, PagedBlocks,
    ::testing::Values(PagesCase{7, 2, 2, true}, PagesCase{6, 1, 0, false}, PagesCase{0, 0, 0, false},
        PagesCase{13, 3, 3, true}));

} // namespace
