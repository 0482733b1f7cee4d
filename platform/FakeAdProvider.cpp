/*
 * Answers each ad request with a log line and runs the callbacks before the call returns, so
 * callers must be ready to be re-entered.
 */
#include "platform/FakeAdProvider.h"

#include <string>

#include "core/ILogService.h"

namespace CodeBase::Platform {

FakeAdProvider::FakeAdProvider(Services::Logging::ILogService& log)
    : _log(log)
{
}

void FakeAdProvider::Initialize(std::function<void()> onComplete)
{
    _log.Write(Tag, "Initialized");
    // Calling an empty std::function throws, hence the check here and in the show methods.
    if (onComplete)
        onComplete();
}

void FakeAdProvider::ShowBanner(std::string_view placement)
{
    // Copied into a string because + can't join a literal and a string_view.
    _log.Write(Tag, "Show Banner " + std::string(placement));
}

void FakeAdProvider::SetBannerPlacement(std::string_view placement)
{
    _log.Write(Tag, "Banner placement " + std::string(placement));
}

void FakeAdProvider::ShowInterstitial(std::string_view placement, std::function<void()> onClose)
{
    _log.Write(Tag, "Show Interstitial " + std::string(placement));
    if (onClose)
        onClose();
}

void FakeAdProvider::ShowRewardedVideo(
    std::string_view placement, std::function<void()> onReward, std::function<void()> onClose)
{
    _log.Write(Tag, "Show Rewarded Video " + std::string(placement));
    // The reward comes before the close, so a close handler runs with the reward already given.
    if (onReward)
        onReward();
    if (onClose)
        onClose();
}

void FakeAdProvider::RemoveBanner()
{
    _log.Write(Tag, "Banner has been removed");
}

} // namespace CodeBase::Platform
