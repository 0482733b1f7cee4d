#pragma once

#include <string>

#include "core/CoreFwd.h"
#include "ui/IFxService.h"

namespace CodeBase::UI {

class FxService final : public IFxService {
public:
    explicit FxService(const Services::StaticData::IStaticDataService& staticData);

    // Resource path of the coin template the burst flies.
    const std::string& CoinTemplate() const { return _coinTemplate; }

private:
    std::string _coinTemplate;
};

} // namespace CodeBase::UI
