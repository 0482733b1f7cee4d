/*
 * Drives ReviewManager without a store or a screen: the tests script replies through
 * ReviewSettings, make calls and move time with Update. Launch results sit in a nested optional,
 * where the outer one tells whether the callback ran and the inner one holds the error, so no
 * answer and an answer without error stay distinct.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/review/ReviewManager.h"

namespace Sdk::Review {
namespace {

struct Requested {
    bool arrived = false;
    std::optional<ReviewInfo> info;
    std::optional<std::string> error;
};

// Suits replies without a delay, since the callback writes to a local of this function. arrived
// tells a failed answer from none at all, as both leave info empty.
Requested Request(ReviewManager& review)
{
    Requested result;
    review.RequestReviewFlow([&result](std::optional<ReviewInfo> info, const std::optional<std::string>& error) {
        result = {true, info, error};
    });
    review.Update(0.0);
    return result;
}

TEST(ReviewManager, RequestThenLaunchShowsOneCard)
{
    ReviewSettings settings;
    settings.launch.delaySeconds = 3.0; // the player looks at the card for a while
    ReviewManager review(settings);
    const Requested requested = Request(review);
    ASSERT_TRUE(requested.arrived);
    ASSERT_TRUE(requested.info);
    EXPECT_FALSE(requested.error);

    std::optional<std::optional<std::string>> launched;
    review.LaunchReviewFlow(*requested.info, [&](const std::optional<std::string>& error) { launched = error; });
    EXPECT_TRUE(review.IsCardShowing());
    // Two of the three seconds pass without an answer; the next Update reaches 3.0 and closes the
    // card.
    review.Update(2.0);
    EXPECT_FALSE(launched);
    review.Update(1.0);
    ASSERT_TRUE(launched);
    EXPECT_FALSE(*launched);
    EXPECT_FALSE(review.IsCardShowing());
    EXPECT_EQ(review.CardsShown(), 1);
    EXPECT_EQ(review.Calls(),
        (std::vector<std::string>{
            "RequestReviewFlow", "LaunchReviewFlow(" + std::to_string(requested.info->token) + ")"}));
}

TEST(ReviewManager, FailuresStillAnswerAndShowNothing)
{
    ReviewManager review;
    review.Settings().request = ReviewReply{false, "quota", 0.0};
    const Requested failed = Request(review);
    ASSERT_TRUE(failed.arrived);
    EXPECT_FALSE(failed.info);
    EXPECT_EQ(failed.error, "quota");

    review.Settings().request = ReviewReply{};
    // The failed request gave out no token, so this one is 1, and 999 below is unknown.
    const ReviewInfo info = *Request(review).info;

    // The rows run in order on one manager: the second uses up the token by failing, so the third
    // is turned away although its launch is scripted to succeed.
    const struct {
        const char* name;
        ReviewInfo info;
        bool launchSucceeds;
        std::string error;
    } cases[] = {
        {"unknown information", ReviewInfo{999}, true, "the review information is not valid"},
        {"card error", info, false, "store unavailable"},
        {"information used up", info, true, "the review information is not valid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        review.Settings().launch = ReviewReply{c.launchSucceeds, "store unavailable", 0.0};
        std::optional<std::optional<std::string>> launched;
        review.LaunchReviewFlow(c.info, [&](const std::optional<std::string>& error) { launched = error; });
        EXPECT_FALSE(review.IsCardShowing());
        review.Update(0.0);
        ASSERT_TRUE(launched);
        EXPECT_EQ(*launched, c.error);
    }
    EXPECT_EQ(review.CardsShown(), 0);
}

TEST(ReviewManager, ACardForThePlayerStaysUntilClosed)
{
    ReviewManager review;
    review.Settings().launch.answeredByPlayer = true;
    std::optional<ReviewInfo> info;
    review.RequestReviewFlow([&](std::optional<ReviewInfo> answer, const auto&) { info = answer; });
    review.Update(0.0);
    ASSERT_TRUE(info);
    std::optional<std::optional<std::string>> launched;
    review.LaunchReviewFlow(*info, [&](const std::optional<std::string>& error) { launched = error; });
    // The default delay of 0 would close the card at the first Update; a hundred seconds show that
    // it is not used.
    for (int i = 0; i < 100; ++i)
        review.Update(1.0);
    EXPECT_FALSE(launched);
    EXPECT_TRUE(review.IsCardShowing());
    EXPECT_TRUE(review.IsAwaitingPlayer());
    review.CloseShowingCard();
    // Closing only schedules the answer; the callback and the count wait for this Update.
    review.Update(0.0);
    ASSERT_TRUE(launched);
    EXPECT_FALSE(*launched);
    EXPECT_FALSE(review.IsCardShowing());
    EXPECT_EQ(review.CardsShown(), 1);
    review.CloseShowingCard(); // nothing waits any more
    review.Update(0.0);
    EXPECT_EQ(review.CardsShown(), 1);
}

} // namespace
} // namespace Sdk::Review
