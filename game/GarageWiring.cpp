#include "game/GarageWiring.h"

#include "cars/CarController.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/IGameFactory.h"
#include "garage/CarShop.h"
#include "garage/CarShopScreen.h"
#include "garage/GarageButton.h"
#include "garage/GiftScreen.h"
#include "ui/CarShopButton.h"
#include "race/WorldManager.h"
#include "trials/ITrialsService.h"
#include "trials/TrialsScreen.h"
#include "ui/HomeScreenState.h"
#include "ui/UIManager.h"

namespace CodeBase::Infrastructure {

Garage::CarShopScreen& GarageWiring::Make(UIManager& ui, Factory::IGameFactory& gameFactory,
    Engine::IPreferenceStore& preferences, float screenDpi, UI::IFxService& fx, Trials::ITrialsService& trials,
    Engine::Handle<WorldManager> world, int slot)
{
    Garage::CarShop* shop = gameFactory.CreateCarShop();
    Garage::CarShopScreen* screen = gameFactory.CreateCarShopScreen(ui.UiRoot(), *shop, preferences, screenDpi);
    screen->GetObject()->GetTransform().SetSiblingIndex(slot);
    Engine::Handle<UIManager> manager = Engine::MakeHandle(&ui);
    screen->SetClose([manager] {
        if (UIManager* live = manager.Get())
            live->Enter<UI::HomeScreenState>();
    });
    screen->SetModelRebuild([world] {
        // The car waiting behind the home screen is the one the next race
        // starts with: it takes the current car's model and look now.
        if (WorldManager* live = world.Get())
            if (Cars::Core::CarController* car = live->PlayerCar())
                car->InitCarModel();
    });
    if (Garage::ShopCarList* list = screen->_carList.Get()) {
        list->BindFx(&fx);
        list->BindTrials([&trials] { return trials.IsUnlocked(); },
            [&trials, manager](Data::CarModelId model) {
                trials.ExpandOnOpen(trials.TrialRewarding(model));
                if (UIManager* live = manager.Get())
                    live->Enter<Trials::TrialsScreen>();
            });
    }
    return *screen;
}

void GarageWiring::Wire(UIManager& ui, Factory::IGameFactory& gameFactory, Engine::IPreferenceStore& preferences,
    float screenDpi, UI::IFxService& fx, Trials::ITrialsService& trials)
{
    if (!ui.UiRoot())
        return;
    if (!ui.Screen<Garage::GiftScreen>())
        ui.AddSceneScreen(*gameFactory.CreateGiftScreen(ui.UiRoot()));
    if (ui.HasScreen<Garage::CarShopScreen>())
        return;
    // The showroom and its screen are made when the garage is first opened,
    // in the place among the UI root's children they would have had if made
    // now, so the screens drawn over them still are.
    const int slot = static_cast<int>(ui.UiRoot()->GetTransform().ChildCount());
    Engine::Handle<UIManager> manager = Engine::MakeHandle(&ui);
    Engine::Handle<WorldManager> world = Engine::MakeHandle(ui.GetComponent<WorldManager>());
    ui.AddSceneScreenOnDemand<Garage::CarShopScreen>(
        [&gameFactory, &preferences, screenDpi, &fx, &trials, manager, world, slot]() -> Garage::CarShopScreen* {
            UIManager* live = manager.Get();
            if (!live || !live->UiRoot())
                return nullptr;
            return &Make(*live, gameFactory, preferences, screenDpi, fx, trials, world, slot);
        });
    for (UI::CarShopButton* button : ui.GetWorld().FindObjectsOfType<UI::CarShopButton>(true))
        button->SetCallback([manager] {
            if (UIManager* live = manager.Get())
                live->Enter<Garage::CarShopScreen>();
        });
}

} // namespace CodeBase::Infrastructure
