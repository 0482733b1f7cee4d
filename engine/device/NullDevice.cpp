#include "engine/device/NullDevice.h"

#include <cmath>

#include "engine/base/Log.h"

namespace Engine {

NullDevice::NullDevice(DeviceInfo info)
{
    SetInfo(info);
}

void NullDevice::SetInfo(DeviceInfo info)
{
    // Code above divides by these; a careless test value must not turn into
    // a division by zero far away.
    const DeviceInfo defaults = DeviceInfo::Headless();
    if (!(info.Dpi > 0.0f) || !std::isfinite(info.Dpi))
        info.Dpi = defaults.Dpi;
    if (info.ScreenWidth <= 0)
        info.ScreenWidth = defaults.ScreenWidth;
    if (info.ScreenHeight <= 0)
        info.ScreenHeight = defaults.ScreenHeight;
    if (info.Safe.Width <= 0 || info.Safe.Height <= 0)
        info.Safe = {0, 0, info.ScreenWidth, info.ScreenHeight};
    if (info.SystemMemorySizeMb <= 0)
        info.SystemMemorySizeMb = defaults.SystemMemorySizeMb;
    _info = info;
}

bool NullDevice::OpenUrl(std::string_view url)
{
    if (!IsOpenableUrl(url)) {
        Log::Warning("Device", "refused to open a web address that is not http or https");
        return false;
    }
    _openedUrls.emplace_back(url);
    return true;
}

} // namespace Engine
