#pragma once

#include "core/CoreFwd.h"
#include "platform/IAdProvider.h"

namespace CodeBase::Platform {

// A provider that only logs (tag "Fake Ads Provider"): every format is
// ready, every video rewards and closes at once, and availability never
// changes.
class FakeAdProvider final : public IAdProvider {
public:
    static constexpr std::string_view Tag = "Fake Ads Provider";

    explicit FakeAdProvider(Services::Logging::ILogService& log);

    void Initialize(std::function<void()> onComplete) override;
    void ShowBanner(std::string_view placement) override;
    void SetBannerPlacement(std::string_view placement) override;
    void ShowInterstitial(std::string_view placement, std::function<void()> onClose) override;
    void ShowRewardedVideo(
        std::string_view placement, std::function<void()> onReward, std::function<void()> onClose) override;
    bool IsRewardedVideoAvailable() const override { return true; }
    bool IsInterstitialReady() const override { return true; }
    void RemoveBanner() override;

private:
    Services::Logging::ILogService& _log;
};

} // namespace CodeBase::Platform
