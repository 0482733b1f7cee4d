#pragma once

#include "engine/base/DelayedCalls.h"
#include "engine/base/RecentLines.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Sdk::Review {

// A ticket for one review card, handed out by RequestReviewFlow and good for
// one LaunchReviewFlow of the same manager.
struct ReviewInfo {
    std::uint64_t token = 0;
};

// How requests of one kind answer. Seconds are of Update time.
struct ReviewReply {
    bool success = true;
    std::string error = "the review flow is not available";
    // For a launch: how long the card stays on screen. 0: it closes at the next Update.
    double delaySeconds = 0.0;
    bool immediate = false; // answer inside the call instead
    // For a launch: the card stays on screen until CloseShowingCard (a played
    // game draws it and waits for the player); the delay is not used then.
    bool answeredByPlayer = false;
};

struct ReviewSettings {
    ReviewReply request;
    ReviewReply launch{true, "the review card could not be shown"};
};

// A stand-in for the store's in-app review flow: request the review
// information (asynchronously), then launch the review card with it. The
// card is a state (IsCardShowing) for whatever draws it; it closes by itself
// after the launch reply's delay, at the next Update by default, as headless
// runs need, or, with ReviewReply::answeredByPlayer, when the player closes
// it (CloseShowingCard). As with the store, the answer does not tell whether the player
// wrote a review.
//
// Every request answers through its callback on the main thread, from Update,
// also when it fails: a failed request answers without information and with
// the error; launching with information that is unknown or already used
// answers with an error and shows nothing. Main thread only.
class ReviewManager {
public:
    using RequestCallback
        = std::function<void(std::optional<ReviewInfo> info, const std::optional<std::string>& error)>;
    using LaunchCallback = std::function<void(const std::optional<std::string>& error)>;

    explicit ReviewManager(ReviewSettings settings = {});
    ReviewManager(const ReviewManager&) = delete;
    ReviewManager& operator=(const ReviewManager&) = delete;

    void RequestReviewFlow(RequestCallback done);
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done);
    bool IsCardShowing() const { return _cardsShowing > 0; }
    // A card waits for the player (ReviewReply::answeredByPlayer).
    bool IsAwaitingPlayer() const { return static_cast<bool>(_awaitingCard); }
    // The player is done with the waiting card (rated or not: the store
    // never tells); its launch answers at the next Update. Nothing when no
    // card waits.
    void CloseShowingCard();
    // Cards shown and closed so far.
    int CardsShown() const { return _cardsShown; }

    void Update(double deltaSeconds);
    ReviewSettings& Settings() { return _settings; }
    // The latest operations (RecentLines), oldest first: "RequestReviewFlow",
    // "LaunchReviewFlow(<token>)".
    const std::vector<std::string>& Calls() const { return _calls.Lines(); }

private:

    void Schedule(double delaySeconds, bool immediate, std::function<void()> call);

    ReviewSettings _settings;
    std::uint64_t _lastToken = 0;
    std::set<std::uint64_t> _unusedTokens;
    int _cardsShowing = 0;
    LaunchCallback _awaitingCard;
    int _cardsShown = 0;
    Engine::DelayedCalls _replies;
    Engine::RecentLines _calls;
};

} // namespace Sdk::Review
