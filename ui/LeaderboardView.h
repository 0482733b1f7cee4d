#pragma once

#include <vector>

#include "core/CoreFwd.h"
#include "core/LeaderboardKeys.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "sdk/gameservices/GameServicesFwd.h"
#include "ui/SimpleButton.h"

namespace CodeBase::UI {

// The game services' view of all leaderboards, drawn where the platform
// shows it: over every screen while the view is open. One row per
// leaderboard of the social settings (best score, wins, eliminations,
// tricks, water falls, coins) with the best score the platform keeps for
// it; the close button ends the view. The object lives for the whole run
// (kept across scenes); `_screen` is active only while the view is open.
class LeaderboardView final : public Engine::Component {
public:
    // Authored parts: the score labels in the row order above.
    Engine::Handle<Engine::Object> _screen;
    std::vector<Engine::Text*> _scoreLabels;
    Engine::Handle<SimpleButton> _closeButton;

    // All outlive the view. Before Construct it stays hidden.
    void Construct(Sdk::GameServices::GameServicesPlatform& platform, const StaticData::LeaderboardKeys& keys,
        Services::Localization::ILocalizationService& localization);

    void Update() override;

private:
    void Fill();

    Sdk::GameServices::GameServicesPlatform* _platform = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    StaticData::LeaderboardKeys _keys;
    bool _shown = false;
};

} // namespace CodeBase::UI
