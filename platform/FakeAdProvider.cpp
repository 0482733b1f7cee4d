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
    _log.Write("Ads", "Fake ad provider initialised");
    if (onComplete)
        onComplete();
}

void FakeAdProvider::ShowRewardedVideo(
    std::string_view placement, std::function<void()> onReward, std::function<void()> onClose)
{
    _log.Write("Ads", "Fake rewarded video: " + std::string(placement));
    if (onReward)
        onReward();
    if (onClose)
        onClose();
}

} // namespace CodeBase::Platform
