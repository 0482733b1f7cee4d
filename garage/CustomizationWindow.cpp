/*
 * Hands the shared services to the three part groups and shows or hides the tab. Construct gives
 * the groups their dependencies, and OnOpenTab later refreshes their items. A group whose handle
 * is empty is skipped in both.
 */
#include "garage/CustomizationWindow.h"

#include "engine/scene/Object.h"

namespace CodeBase::Garage {

void CustomizationWindow::Construct(const Services::StaticData::IStaticDataService& staticData,
    Services::PersistentProgress::IPersistentProgressService& progressService, CarShop& carShop,
    Services::Localization::ILocalizationService& localization,
    Infrastructure::AssetManagement::IAssetProvider& assets)
{
    if (BodyKitGroup* kits = _bodyKits.Get())
        kits->SetDependencies(staticData, progressService, carShop, localization, assets);
    if (RimsGroup* rims = _rims.Get())
        rims->SetDependencies(staticData, progressService, carShop, localization, assets);
    if (SpoilersGroup* spoilers = _spoilers.Get())
        spoilers->SetDependencies(staticData, progressService, carShop, localization, assets);
    // The rims' items are created only after SetDependencies has given the group its services.
    if (RimsGroup* rims = _rims.Get())
        rims->CreateItems();
}

void CustomizationWindow::OnOpenTab()
{
    // Groups are refreshed before the object is activated, so the tab does not appear with the
    // previous car's items.
    if (BodyKitGroup* kits = _bodyKits.Get())
        kits->UpdateSelectedModelItems();
    if (RimsGroup* rims = _rims.Get())
        rims->UpdateSelectedModelItems();
    if (SpoilersGroup* spoilers = _spoilers.Get())
        spoilers->UpdateSelectedModelItems();
    GetObject()->SetActive(true);
}

void CustomizationWindow::OnHideTab()
{
    GetObject()->SetActive(false);
}

} // namespace CodeBase::Garage
