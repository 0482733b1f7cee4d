/*
 * Teaches the component registry to fill the lobby screen and its setup panel from template data,
 * pairing each type's name with a function that reads its references. The names are plain strings,
 * so a change here must be matched in the templates.
 */
#include "online/OnlineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "online/OnlineLobbyScreen.h"
#include "online/OnlineSetupPanel.h"

namespace CodeBase::Online {

void RegisterOnlineComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<OnlineSetupPanel>("OnlineSetupPanel", [](OnlineSetupPanel& panel, Engine::FieldReader& f) {
        f.ComponentRef("FindButton", panel.FindButton);
        f.ComponentRef("UpdateButton", panel.UpdateButton);
        f.ComponentRef("StatusLabel", panel.StatusLabel);
    });
    // SetupPanel is read as a component because the screen calls its methods; the two other panels
    // are plain objects it only shows or hides.
    registry.Register<OnlineLobbyScreen>("OnlineLobbyScreen", [](OnlineLobbyScreen& screen, Engine::FieldReader& f) {
        f.ComponentRef("SetupPanel", screen.SetupPanel);
        f.ObjectRef("LoadingPanel", screen.LoadingPanel);
        f.ObjectRef("WaitingPanel", screen.WaitingPanel);
        f.ComponentRef("BackButton", screen.BackButton);
        f.ComponentRef("StartNowButton", screen.StartNowButton);
        f.ComponentRef("TimerLabel", screen.TimerLabel);
        f.ComponentRef("WaitingLabel", screen.WaitingLabel);
        f.ComponentRef("LoadingLabel", screen.LoadingLabel);
    });
}

} // namespace CodeBase::Online
