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

void GarageWiring::Wire(UIManager& ui, Factory::IGameFactory& gameFactory, Engine::IPreferenceStore& preferences,
    float screenDpi, UI::IFxService& fx, Trials::ITrialsService& trials)
{
    if (!ui.UiRoot())
        return;
    if (!ui.Screen<Garage::GiftScreen>())
        ui.AddSceneScreen(*gameFactory.CreateGiftScreen(ui.UiRoot()));
    if (ui.Screen<Garage::CarShopScreen>())
        return;
    Garage::CarShop* shop = gameFactory.CreateCarShop();
    Garage::CarShopScreen* screen = gameFactory.CreateCarShopScreen(ui.UiRoot(), *shop, preferences, screenDpi);
    Engine::Handle<UIManager> manager = Engine::MakeHandle(&ui);
    screen->SetClose([manager] {
        if (UIManager* live = manager.Get())
            live->Enter<UI::HomeScreenState>();
    });
    Engine::Handle<WorldManager> world = Engine::MakeHandle(ui.GetComponent<WorldManager>());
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
    ui.AddSceneScreen(*screen);
    for (UI::CarShopButton* button : ui.GetWorld().FindObjectsOfType<UI::CarShopButton>(true))
        button->SetCallback([manager] {
            if (UIManager* live = manager.Get())
                live->Enter<Garage::CarShopScreen>();
        });
}

} // namespace CodeBase::Infrastructure
