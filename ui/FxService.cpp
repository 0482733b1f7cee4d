#include "ui/FxService.h"

#include "core/IStaticDataService.h"

namespace CodeBase::UI {

FxService::FxService(const Services::StaticData::IStaticDataService& staticData)
    : _coinTemplate(staticData.CoinTemplate())
{
}

} // namespace CodeBase::UI
