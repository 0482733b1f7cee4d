/*
 * Answers review requests and card launches from scripted settings. A request hands out a token, a
 * launch uses it up, and both leave the timing of their answers to the delayed calls that Update
 * advances. _cardsShowing goes up inside the launch and comes down when the closing answer runs,
 * so the card counts as showing in between.
 */
#include "sdk/review/ReviewManager.h"

#include <utility>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Sdk::Review {
namespace {

constexpr std::string_view Tag = "Review";

} // namespace

ReviewManager::ReviewManager(ReviewSettings settings)
    : _settings(std::move(settings))
{
}

void ReviewManager::RequestReviewFlow(RequestCallback done)
{
    _calls.Add("RequestReviewFlow");
    // Copied now, so changing Settings() later does not alter a reply already pending.
    const ReviewReply reply = _settings.request;
    Schedule(reply.delaySeconds, reply.immediate, [this, reply, done = std::move(done)] {
        std::optional<ReviewInfo> info;
        std::optional<std::string> error;
        if (reply.success) {
            // Tokens start at 1, so a default ReviewInfo with token 0 is never accepted.
            info = ReviewInfo{++_lastToken};
            _unusedTokens.insert(info->token);
        } else {
            error = reply.error;
            Engine::Log::Warning(Tag, Engine::Format("review information not available: {}", reply.error));
        }
        if (done)
            done(info, error);
    });
}

void ReviewManager::CloseShowingCard()
{
    if (!_awaitingCard)
        return;
    _calls.Add("CloseShowingCard");
    LaunchCallback done = std::move(_awaitingCard);
    // A moved-from std::function is left in an unspecified state, so it is cleared here to make
    // IsAwaitingPlayer false at once.
    _awaitingCard = {};
    Schedule(0.0, false, [this, done = std::move(done)] {
        --_cardsShowing;
        ++_cardsShown;
        Engine::Log::Info(Tag, "review card closed by the player");
        done(std::nullopt);
    });
}

void ReviewManager::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done)
{
    _calls.Add(Engine::Format("LaunchReviewFlow({})", info.token));
    ReviewReply reply = _settings.launch;
    // The token goes before the outcome is looked at, so a launch scripted to fail uses it up too.
    const bool valid = _unusedTokens.erase(info.token) > 0;
    if (!valid)
        reply = ReviewReply{false, "the review information is not valid", 0.0, reply.immediate};
    const bool shows = reply.success;
    if (shows)
        ++_cardsShowing;
    // _awaitingCard holds one callback, so a launch made while a card waits takes the timed path
    // below.
    if (shows && reply.answeredByPlayer && !_awaitingCard) {
        Engine::Log::Info(Tag, "review card on screen, waiting for the player");
        // An empty callback becomes one that does nothing, because a non-empty _awaitingCard is
        // what marks a waiting card.
        _awaitingCard = done ? std::move(done) : LaunchCallback([](const std::optional<std::string>&) { });
        return;
    }
    Schedule(reply.delaySeconds, reply.immediate, [this, reply, shows, done = std::move(done)] {
        std::optional<std::string> error;
        if (shows) {
            --_cardsShowing;
            ++_cardsShown;
            Engine::Log::Info(Tag, "review card closed");
        } else {
            error = reply.error;
            Engine::Log::Warning(Tag, Engine::Format("review card not shown: {}", reply.error));
        }
        if (done)
            done(error);
    });
}

void ReviewManager::Schedule(double delaySeconds, bool immediate, std::function<void()> call)
{
    _replies.Schedule(delaySeconds, immediate, std::move(call));
}

void ReviewManager::Update(double deltaSeconds)
{
    _replies.Update(deltaSeconds);
}

} // namespace Sdk::Review
