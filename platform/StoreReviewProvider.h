#pragma once

#include <functional>
#include <optional>

#include "platform/IAppReviewProvider.h"
#include "sdk/review/ReviewManager.h"

namespace CodeBase::Platform {

// The review card over the store's review flow; requests and launches are
// answered by the review manager from the frame loop.
class StoreReviewProvider final : public IAppReviewProvider {
public:
    explicit StoreReviewProvider(Sdk::Review::ReviewManager& reviewManager);

    void Initialize(std::function<void()> promptShownCallback) override;
    void LoadPrompt() override;
    void ShowPrompt() override;

    bool IsPromptReady() const { return _promptReady && _info.has_value(); }

private:
    Sdk::Review::ReviewManager& _reviewManager;
    bool _initialized = false;
    bool _requesting = false;
    std::optional<Sdk::Review::ReviewInfo> _info;
    bool _promptReady = false;
    std::function<void()> _promptShownCallback;
};

} // namespace CodeBase::Platform
