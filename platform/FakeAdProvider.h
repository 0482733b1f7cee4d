#pragma once

#include "core/CoreFwd.h"
#include "platform/IAdProvider.h"

namespace CodeBase::Platform {

// A provider that only logs: every video is ready and rewards at once.
class FakeAdProvider final : public IAdProvider {
public:
    explicit FakeAdProvider(Services::Logging::ILogService& log);

    void Initialize(std::function<void()> onComplete) override;
    bool IsRewardedVideoAvailable() const override { return true; }
    void ShowRewardedVideo(
        std::string_view placement, std::function<void()> onReward, std::function<void()> onClose) override;

private:
    Services::Logging::ILogService& _log;
};

} // namespace CodeBase::Platform
