#pragma once

#include <string>
#include <vector>

#include "engine/device/IDevice.h"

namespace Engine {

// The device of headless runs and tests: reports the facts it is given
// (DeviceInfo::Headless() by default) and records the addresses it is asked
// to open instead of opening them.
class NullDevice : public IDevice {
public:
    explicit NullDevice(DeviceInfo info = DeviceInfo::Headless());

    Engine::SystemLanguage SystemLanguage() const override { return _info.Language; }
    int SystemMemorySizeMb() const override { return _info.SystemMemorySizeMb; }
    int ScreenWidth() const override { return _info.ScreenWidth; }
    int ScreenHeight() const override { return _info.ScreenHeight; }
    float Dpi() const override { return _info.Dpi; }
    Engine::SafeArea SafeArea() const override { return _info.Safe; }
    // Records an acceptable address and returns true; refuses others like
    // every device does.
    bool OpenUrl(std::string_view url) override;

    const DeviceInfo& Info() const { return _info; }
    // Changes the reported facts (a test turning the language to Russian).
    // Values that would be unsafe are mended as in the constructor.
    void SetInfo(DeviceInfo info);
    // The accepted addresses, oldest first.
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

private:
    DeviceInfo _info;
    std::vector<std::string> _openedUrls;
};

} // namespace Engine
