#pragma once

#include <vector>

#include "cars/ICarModelFactory.h"
#include "core/CarModelId.h"
#include "core/RemoteCarData.h"
#include "engine/prefs/PrefsFwd.h"
#include "engine/scene/SceneFwd.h"
#include "garage/GarageFwd.h"
#include "garage/IShopModelFactory.h"
#include "ui/UIFwd.h"

namespace CodeBase::Infrastructure::Factory {

// Builds the car models of a race and keeps the models already in the
// current race, so random rivals never repeat one. Its car-model part is
// what a car asks for (ICarModelFactory): the player's car from the race
// car's record, a random rival, a car from a peer's look. The garage's
// display model is built here too, and the screens made from templates.
class IGameFactory : public Cars::Core::ICarModelFactory, public Garage::IShopModelFactory {
public:
    // Empties the list, then adds the race car's model.
    virtual void ResetModelsInRace() = 0;
    virtual const std::vector<Data::CarModelId>& ModelsInRace() const = 0;
    // A model not yet in the race, drawn uniformly with the game's
    // generator; throws std::logic_error when every model is in the race.
    virtual Data::CarModelId RandomModelIdExceptPlayerModel() = 0;
    // A random rival's look (model, body kit, colour, spoiler drawn in that
    // order), without building it or counting it in the race.
    virtual Data::RemoteCarData RandomCarData() = 0;
    // The garage display model of `modelId` under `parent`: the owned car's
    // look (or the model's defaults), the showroom paint, its rims mounted,
    // effects and rider hidden, wheels not simulated, every kit and spoiler
    // kept for switching. Not counted in the race. Null (logged) for a model
    // with no catalogue entry.
    Engine::Object* CreateShopCarModel(Data::CarModelId modelId, Engine::Object* parent) override = 0;

    // --- screens made from templates, under the UI root ----------------------------------
    // The fail screen ("UI/Screen/FailScreen"), constructed and hidden; its
    // restart enters the game loop, which builds the same race again.
    virtual UI::FailScreen* CreateFailScreen(Engine::Object* uiRoot) = 0;
    // The win screen ("UI/Screen/WinScreen"), constructed and hidden; its
    // next-race button enters the gift progress state.
    virtual UI::EndGameUI* CreateEndGameScreen(Engine::Object* uiRoot) = 0;
    // The gift screen ("UI/Screen/GiftScreen"), constructed and hidden; its
    // way back passes the race-end ad step and enters the game loop, its
    // claim enters the game loop at once.
    virtual Garage::GiftScreen* CreateGiftScreen(Engine::Object* uiRoot) = 0;
    // The garage's showroom ("Shop/CarShop") at the top of the scene,
    // constructed and hidden.
    virtual Garage::CarShop* CreateCarShop() = 0;
    // The garage screen ("UI/Shop/CarShopScreen") over `carShop`,
    // constructed and hidden. `preferences` keeps the custom palette's
    // unlock; `screenDpi` turns the podium under a finger.
    virtual Garage::CarShopScreen* CreateCarShopScreen(
        Engine::Object* uiRoot, Garage::CarShop& carShop, Engine::IPreferenceStore& preferences, float screenDpi)
        = 0;
};

} // namespace CodeBase::Infrastructure::Factory
