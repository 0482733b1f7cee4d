/*
 * Shows or hides the notice's whole object as its tab opens or closes.
 */
#include "garage/GarageTabNotice.h"

#include "engine/scene/Object.h"

namespace CodeBase::Garage {

void GarageTabNotice::OnOpenTab()
{
    GetObject()->SetActive(true);
}

void GarageTabNotice::OnHideTab()
{
    GetObject()->SetActive(false);
}

} // namespace CodeBase::Garage
