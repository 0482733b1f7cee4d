/*
 * Runs a review card through two steps, a request that fetches the review information and a launch
 * that uses it up. Initialize must come first, since LoadPrompt does nothing before it. Each
 * information obtained serves one launch, so another card needs another LoadPrompt.
 */
#include "platform/StoreReviewProvider.h"

#include "engine/base/Log.h"

namespace CodeBase::Platform {

StoreReviewProvider::StoreReviewProvider(Sdk::Review::ReviewManager& reviewManager)
    : _reviewManager(reviewManager)
{
}

void StoreReviewProvider::Initialize(std::function<void()> promptShownCallback)
{
    _promptShownCallback = std::move(promptShownCallback);
    _initialized = true;
}

void StoreReviewProvider::LoadPrompt()
{
    if (!_initialized || IsPromptReady() || _requesting)
        return;
    _requesting = true;
    // The review manager answers on the frame loop; no routine is needed to
    // wait for it.
    _reviewManager.RequestReviewFlow(
        [this](std::optional<Sdk::Review::ReviewInfo> info, const std::optional<std::string>& error) {
            // Cleared on failure too, so LoadPrompt can be tried again.
            _requesting = false;
            if (error || !info) {
                Engine::Log::Info("Review", "Review card not available: " + error.value_or("no information"));
                return;
            }
            _info = info;
            _promptReady = true;
        });
}

void StoreReviewProvider::ShowPrompt()
{
    if (!IsPromptReady())
        return;
    // Dropped before the launch, so a repeated ShowPrompt returns at the check above.
    _promptReady = false;
    // A copy, because the answer below empties _info.
    const Sdk::Review::ReviewInfo info = *_info;
    _reviewManager.LaunchReviewFlow(info, [this](const std::optional<std::string>& error) {
        _info.reset();
        if (error) {
            Engine::Log::Info("Review", "Review card not shown: " + *error);
            return;
        }
        if (_promptShownCallback)
            _promptShownCallback();
    });
}

} // namespace CodeBase::Platform
