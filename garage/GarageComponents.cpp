/*
 * Links component names in authored data to the garage's classes and says how their fields are
 * filled. RegisterGarageComponents gives the registry a name for each class and, where there are
 * fields to read, a function pairing each key with the member it fills. These functions capture
 * nothing and work on the component and reader they are handed. ReadTabId and ReadSize convert a
 * name or a pair of integers for them. Keys are plain strings, so renaming a member leaves the
 * data valid, while renaming a key does not.
 */
#include "garage/GarageComponents.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "garage/BodyKitGroup.h"
#include "garage/BodyKitItem.h"
#include "garage/BuyButton.h"
#include "garage/CustomizationWindow.h"
#include "garage/PartItem.h"
#include "garage/PartsRow.h"
#include "garage/RimsGroup.h"
#include "garage/SpoilersGroup.h"
#include "garage/CarModelBlock.h"
#include "garage/CarPodium.h"
#include "garage/CarPurchaseFx.h"
#include "garage/CarShop.h"
#include "garage/CarShopScreen.h"
#include "garage/ColorPicker.h"
#include "garage/CustomPaintUnlocker.h"
#include "garage/GarageButton.h"
#include "garage/GetCoinsButton.h"
#include "garage/GiftBlock.h"
#include "garage/GiftProgressBar.h"
#include "garage/GiftsList.h"
#include "garage/GiftScreen.h"
#include "garage/BackToMenuButton.h"
#include "garage/RewardedVideoButton.h"
#include "garage/MenuTabs.h"
#include "garage/ModelPages.h"
#include "garage/PageIndicator.h"
#include "garage/PaintModeButton.h"
#include "garage/PaintWindow.h"
#include "garage/PodiumInputHandler.h"
#include "garage/PodiumRotator.h"
#include "garage/ShopCarList.h"
#include "garage/ShopHeader.h"
#include "garage/ShowroomCamera.h"
#include "garage/TabButton.h"
#include "garage/TabsAvailabilityState.h"

namespace CodeBase::Garage {

namespace {

// Compares the name exactly, so "Cars" matches and "cars" does not. The result says whether a
// string was read, not whether it was known: an unknown name is reported through Fail and leaves
// id as it was.
bool ReadTabId(Engine::FieldReader& f, ShopTabId& id)
{
    std::string name;
    if (!f.String("_id", name))
        return false;
    if (name == "Cars")
        id = ShopTabId::Cars;
    else if (name == "Gifts")
        id = ShopTabId::Gifts;
    else if (name == "Customization")
        id = ShopTabId::Customization;
    else if (name == "Paint")
        id = ShopTabId::Paint;
    else
        f.Fail("_id", "unknown tab \"" + name + "\"");
    return true;
}

// Reads a size as two integers, across first and then up: 12, 9 gives 12 columns and 9 rows. The
// target is written only in the last step, so a list that can't be read or has the wrong length
// leaves the earlier value in place.
void ReadSize(Engine::FieldReader& f, std::string_view field, PaletteSize& size)
{
    std::vector<int> values;
    if (!f.Ints(field, values))
        return;
    // Longer lists are refused as well as shorter ones, so a third number is reported instead of
    // being dropped.
    if (values.size() != 2) {
        f.Fail(field, "needs two integers");
        return;
    }
    size = {values[0], values[1]};
}

} // namespace

// The readers write to members directly, which is why classes such as ColorPicker keep their
// authored fields public and why the full header of each component is included above. A new
// component needs both its header and an entry here.
void RegisterGarageComponents(Engine::ComponentRegistry& registry)
{
    // --- the showroom ---------------------------------------------------------------------
    registry.Register<CarShop>("CarShop", [](CarShop& shop, Engine::FieldReader& f) {
        f.ComponentRef("_purchaseFx", shop._purchaseFx);
        // This key has no leading underscore, unlike the one before it, and the data has to spell
        // it the same way.
        f.ComponentRef("Podium", shop.Podium);
    });
    registry.Register<CarPodium>("CarPodium",
        [](CarPodium& podium, Engine::FieldReader& f) { f.ObjectRef("_carContainer", podium._carContainer); });
    registry.Register<PodiumRotator>("PodiumRotator",
        [](PodiumRotator& rotator, Engine::FieldReader& f) { f.Vector3("_platformAngles", rotator._platformAngles); });
    registry.Register<ShowroomCamera>("ShowroomCamera", [](ShowroomCamera& camera, Engine::FieldReader& f) {
        f.Float("FieldOfView", camera.FieldOfView);
        f.Float("Depth", camera.Depth);
        f.Color("BackgroundColor", camera.BackgroundColor);
        f.Int("CullingLayer", camera.CullingLayer);
    });
    registry.Register<CarPurchaseFx>("CarPurchaseFx",
        [](CarPurchaseFx& fx, Engine::FieldReader& f) {
            f.ComponentRef("_purchaseSound", fx._purchaseSound);
            f.Asset("_purchaseClip", fx._purchaseClip);
        });

    // --- the garage screen ------------------------------------------------------------------
    registry.Register<CarShopScreen>("CarShopScreen", [](CarShopScreen& screen, Engine::FieldReader& f) {
        // Here CloseShopButton is the key of a field, filling a member spelled differently;
        // further down the same word is registered as the name of a class. The two uses are
        // independent.
        f.ComponentRef("CloseShopButton", screen._closeShopButton);
        f.ComponentRef("_menuTabs", screen._menuTabs);
        f.ComponentRef("_menuTabsState", screen._menuTabsState);
        f.ComponentRef("_carList", screen._carList);
        f.ComponentRef("_paintWindow", screen._paintWindow);
        f.ComponentRef("_customizationWindow", screen._customizationWindow);
        f.ComponentRef("_giftsList", screen._giftsList);
        f.ComponentRef("_coinsLabel", screen._coinsLabel);
        f.ComponentRef("_podiumInput", screen._podiumInput);
    });
    // Registered without a reader: the component takes no values from the data, and its members
    // keep what the class gives them.
    registry.Register<PodiumInputHandler>("PodiumInputHandler");
    registry.Register<GiftsList>("GiftsList", [](GiftsList& list, Engine::FieldReader& f) {
        // The prefab is read with AssetPath, not with Asset as sprites and clips are, so the
        // member holds where to find it and not the loaded asset.
        f.AssetPath("_giftBlockPrefab", list._giftBlockPrefab);
        f.ComponentRef("_modelPages", list._modelPages);
        f.ComponentRef("_shopHeader", list._shopHeader);
    });
    registry.Register<GiftBlock>("GiftBlock", [](GiftBlock& block, Engine::FieldReader& f) {
        f.ComponentRef("_carModelIcon", block._carModelIcon);
        f.ComponentRef("_levelBackground", block._levelBackground);
        f.ComponentRef("_bottomLine", block._bottomLine);
        f.ComponentRef("_levelLabel", block._levelLabel);
        f.ObjectRef("_levelBadge", block._levelBadge);
        f.ObjectRef("_selectFrame", block._selectFrame);
        f.ObjectRef("_overlay", block._overlay);
        f.ObjectRef("_lockIcon", block._lockIcon);
        f.ObjectRef("_videoIcon", block._videoIcon);
    });
    registry.Register<MenuTabs>("MenuTabs");
    registry.Register<TabsAvailabilityState>("TabsAvailabilityState");
    registry.Register<TabButton>("TabButton", [](TabButton& tab, Engine::FieldReader& f) {
        // The result is not needed here: when no string can be read, the tab keeps the id its
        // class starts with.
        ReadTabId(f, tab._id);
        // The key is _content although the member is _contentObject; the string is the part that
        // must agree with the data.
        f.ObjectRef("_content", tab._contentObject);
        f.ComponentRef("_icon", tab._icon);
        f.ComponentRef("_background", tab._background);
        f.Asset("_activeStateSprite", tab._activeStateSprite);
        f.Asset("_defaultStateSprite", tab._defaultStateSprite);
    });
    registry.Register<ShopHeader>("ShopHeader", [](ShopHeader& header, Engine::FieldReader& f) {
        f.ComponentRef("_background", header._background);
        f.ComponentRef("_categoryLabel", header._categoryLabel);
    });
    registry.Register<GarageButton>("GarageButton");
    // CloseShopButton and PageListButton add nothing to GarageButton, yet each has its own entry,
    // because a component is looked up by its registered name and the base entry would create a
    // plain GarageButton.
    registry.Register<CloseShopButton>("CloseShopButton");
    registry.Register<PageListButton>("PageListButton");
    registry.Register<BuyButton>("BuyButton", [](BuyButton& button, Engine::FieldReader& f) {
        f.ComponentRef("_priceLabel", button._priceLabel);
        f.ObjectRef("_coinsIcon", button._coinsIcon);
    });
    registry.Register<GetCoinsButton>("GetCoinsButton",
        [](GetCoinsButton& button, Engine::FieldReader& f) { f.ComponentRef("_rewardLabel", button._rewardLabel); });

    // --- the car list ---------------------------------------------------------------------------
    registry.Register<ShopCarList>("ShopCarList", [](ShopCarList& list, Engine::FieldReader& f) {
        f.AssetPath("_modelBlockPrefab", list._modelBlockPrefab);
        // The keys _modelPages and _shopHeader also appear in the GiftsList entry; each entry
        // fills its own component, so both lists need their references set in the data.
        f.ComponentRef("_modelPages", list._modelPages);
        f.ComponentRef("_shopHeader", list._shopHeader);
        f.ComponentRef("_buyButton", list._buyButton);
        f.ComponentRef("_getCoinsButton", list._getCoinsButton);
    });
    registry.Register<ModelPages>("ModelPages", [](ModelPages& pages, Engine::FieldReader& f) {
        f.ObjectRef("_container", pages._container);
        f.ComponentRef("_indicator", pages._indicator);
        f.ComponentRef("_previousButton", pages._previousButton);
        f.ComponentRef("_nextButton", pages._nextButton);
    });
    registry.Register<PageIndicator>("PageIndicator", [](PageIndicator& indicator, Engine::FieldReader& f) {
        f.Asset("_dotSprite", indicator._dotSprite);
        f.Color("_dotColor", indicator._dotColor);
        f.Color("_selectedDotColor", indicator._selectedDotColor);
        f.Float("_dotSize", indicator._dotSize);
    });
    registry.Register<CarModelBlock>("CarModelBlock", [](CarModelBlock& block, Engine::FieldReader& f) {
        f.ComponentRef("_carModelIcon", block._carModelIcon);
        f.ComponentRef("_bottomLine", block._bottomLine);
        f.ObjectRef("_selectFrame", block._selectFrame);
        f.ObjectRef("_priceRoot", block._priceRoot);
        f.ComponentRef("_priceBackground", block._priceBackground);
        f.ComponentRef("_priceText", block._priceText);
        f.ObjectRef("_coinIcon", block._coinIcon);
    });

    // --- the Customization tab ------------------------------------------------------------------------
    registry.Register<CustomizationWindow>("CustomizationWindow", [](CustomizationWindow& window, Engine::FieldReader& f) {
        // These are the handles through which CustomizationWindow passes on its services. A
        // reference left empty takes that group out of the tab without stopping the others.
        f.ComponentRef("_bodyKits", window._bodyKits);
        f.ComponentRef("_rims", window._rims);
        f.ComponentRef("_spoilers", window._spoilers);
    });
    registry.Register<RimsGroup>("RimsGroup", [](RimsGroup& group, Engine::FieldReader& f) {
        f.ComponentRef("_row", group._row);
        f.ComponentRef("_buyButton", group._buyButton);
    });
    registry.Register<SpoilersGroup>("SpoilersGroup", [](SpoilersGroup& group, Engine::FieldReader& f) {
        f.ComponentRef("_row", group._row);
        f.ComponentRef("_buyButton", group._buyButton);
        f.Asset("_noSpoilerIcon", group._noSpoilerIcon);
    });
    // No buy button is read for body kits, because they are opened by the car's scores, while rims
    // and spoilers are bought for coins.
    registry.Register<BodyKitGroup>("BodyKitGroup",
        [](BodyKitGroup& group, Engine::FieldReader& f) { f.ComponentRef("_row", group._row); });
    registry.Register<PartsRow>("PartsRow", [](PartsRow& row, Engine::FieldReader& f) {
        f.AssetPath("_itemPrefab", row._itemPrefab);
        f.ObjectRef("_content", row._content);
        f.Float("_spacing", row._spacing);
        // An icon is read as an asset, in contrast to the item prefab above, which is read as a
        // path.
        f.Asset("_fallbackIcon", row._fallbackIcon);
    });
    registry.Register<PartItem>("PartItem", [](PartItem& item, Engine::FieldReader& f) {
        f.ComponentRef("_icon", item._icon);
        f.ObjectRef("_frame", item._frame);
        f.ObjectRef("_priceRoot", item._priceRoot);
        f.ComponentRef("_priceBackground", item._priceBackground);
        f.ComponentRef("_priceText", item._priceText);
        f.ComponentRef("_bottomLine", item._bottomLine);
    });
    // Body kits have an item entry of their own: challenge progress, a scores label and a lock
    // stand where PartItem reads its price fields.
    registry.Register<BodyKitItem>("BodyKitItem", [](BodyKitItem& item, Engine::FieldReader& f) {
        f.ObjectRef("_frame", item._frame);
        f.ComponentRef("_bodyIcon", item._bodyIcon);
        f.ObjectRef("_challengeProgress", item._challengeProgress);
        f.ComponentRef("_progressFill", item._progressFill);
        f.ComponentRef("_scoresLabel", item._scoresLabel);
        f.ObjectRef("_lockIcon", item._lockIcon);
    });

    // --- the gift screen ----------------------------------------------------------------------------
    registry.Register<GiftScreen>("GiftScreen", [](GiftScreen& screen, Engine::FieldReader& f) {
        f.ComponentRef("_group", screen._group);
        f.ComponentRef("_carCategoryText", screen._carCategoryText);
        f.ComponentRef("_headerBackground", screen._headerBackground);
        f.ComponentRef("_carIcon", screen._carIcon);
        f.ComponentRef("_progressBar", screen._progressBar);
        f.ComponentRef("_backToMenuButton", screen._backToMenuButton);
        f.ComponentRef("_extraProgressButton", screen._extraProgressButton);
        f.ComponentRef("_extraProgressText", screen._extraProgressText);
        f.ComponentRef("_claimGiftButton", screen._claimGiftButton);
        f.ObjectRef("_raysFx", screen._raysFx);
    });
    registry.Register<GiftProgressBar>("GiftProgressBar", [](GiftProgressBar& bar, Engine::FieldReader& f) {
        f.ComponentRef("_progressImage", bar._progressImage);
        f.ComponentRef("_percentText", bar._percentText);
    });
    registry.Register<BackToMenuButton>("BackToMenuButton", [](BackToMenuButton& button, Engine::FieldReader& f) {
        f.ComponentRef("_label", button._label);
        // GiftScreen reads a _group key too. Keys count only within one component's entry, so
        // repeating one is no clash.
        f.ComponentRef("_group", button._group);
    });
    registry.Register<RewardedVideoButton>("RewardedVideoButton");

    // --- paint ------------------------------------------------------------------------------------
    registry.Register<PaintWindow>("PaintWindow", [](PaintWindow& paint, Engine::FieldReader& f) {
        f.ComponentRef("_defaultPaint", paint._defaultPaint);
        f.ComponentRef("_customPaint", paint._customPaint);
        // The unlocker is a component of its own with a separate entry below; it reaches its
        // picker through its own _customPicker reference, not through this window.
        f.ComponentRef("_paintUnlocker", paint._paintUnlocker);
        f.ComponentRef("_bodyModeButton", paint._bodyModeButton);
        f.ComponentRef("_rimsModeButton", paint._rimsModeButton);
    });
    registry.Register<ColorPicker>("ColorPicker", [](ColorPicker& picker, Engine::FieldReader& f) {
        f.ComponentRef("_paletteImage", picker._paletteImage);
        f.ComponentRef("_frame", picker._frame);
        // CreatePalette copies both sizes into the palette, so they have to be filled before it
        // runs; later changes do not resize the picture. The class defaults, 12 by 9 cells of 50
        // pixels, give 600 by 450.
        ReadSize(f, "_gridSize", picker._gridSize);
        ReadSize(f, "_cellSize", picker._cellSize);
        // UpdateFrame takes this colour over cells with a luma above 0.33 and the light one over
        // darker cells.
        f.Color("_defaultFrameColor", picker._defaultFrameColor);
        f.Color("_lightFrameColor", picker._lightFrameColor);
    });
    // Only references are read here: the price and the preference key are constants of the class
    // and can't be changed from the data.
    registry.Register<CustomPaintUnlocker>("CustomPaintUnlocker", [](CustomPaintUnlocker& lock, Engine::FieldReader& f) {
        f.ComponentRef("_customPicker", lock._customPicker);
        f.ComponentRef("_unlockButton", lock._unlockButton);
        f.ComponentRef("_unlockLabel", lock._unlockLabel);
    });
    registry.Register<PaintModeButton>("PaintModeButton", [](PaintModeButton& button, Engine::FieldReader& f) {
        std::string mode;
        // Only the exact text "Rims" selects the rims; any other string gives Body without a
        // reported failure. If no string is read, ModeType keeps its earlier value.
        if (f.String("ModeType", mode))
            button.ModeType = mode == "Rims" ? PaintModeType::Rims : PaintModeType::Body;
        f.ComponentRef("_background", button._background);
        f.Color("_defaultColor", button._defaultColor);
        f.Color("_selectedColor", button._selectedColor);
    });
}

} // namespace CodeBase::Garage
