#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "race/RaceFwd.h"
#include "ui/PlayerPlaceBlock.h"

namespace CodeBase::UI {

// The finish table of a race with rivals, on the win screen: every racer's
// place and name in finishing order, the player's row marked, over the
// verdict ("YOU WIN!", or the player's place and a nudge to try again). It
// switches the screen's ways on: the next race after a win, the restart
// after a loss.
//
//     block.Construct(localization, instantiate);  // once, with the screen
//     block.Show(isWin, finishPlace, drivers);     // each visit, rows rebuilt
//     block.RefreshTexts();                        // after a language change
//     block.Hide();
class MultiplayerFinishBlock final : public Engine::Component {
public:
    // Builds the template at `path` under `parent`; null when it cannot.
    using Instantiator = std::function<Engine::Object*(std::string_view path, Engine::Object& parent)>;

    static constexpr const char* WinFormat = "<color=#fdc824>{0}</color>";
    static constexpr const char* LoseFormat = "<size=75>{0}</size><size=65>\n<color=#db2a43>{1}</color></size>";
    // Five rows are drawn a little smaller so the table keeps clear of the
    // buttons under it.
    static constexpr int CrowdedTableDrivers = 5;
    static constexpr float CrowdedTableScale = 0.9f;

    // Authored: the row template (a resource path) and the rows' parent; the
    // verdict label, the cup; the screen's controls the table switches.
    std::string PlaceBlockPrefab = "UI/HUD/PlayerPlaceBlock";
    Engine::Handle<Engine::Object> TableTransform;
    Engine::Handle<Engine::Text> MessageLabel;
    Engine::Handle<Engine::Object> CupIcon;
    Engine::Handle<Engine::Object> RestartButton;
    Engine::Handle<Engine::Object> SkipRaceButton;
    Engine::Handle<Engine::Object> NextRaceButton;

    // Both outlive the block. Without an instantiator the table stays empty.
    void Construct(Services::Localization::ILocalizationService& localization, Instantiator instantiate);

    // `finishPlace` is the player's place (from 1); `drivers` the race's
    // records in finishing order (null entries are passed over). The records
    // are read here, not kept.
    void Show(bool isWin, int finishPlace, const std::vector<const Race::DriverProgress*>& drivers);
    void Hide();
    void RefreshTexts();

    const std::vector<Engine::Handle<PlayerPlaceBlock>>& PlaceBlocks() const { return _placeBlocks; }

private:
    void ShowMessage();
    void ClearTable();

    Services::Localization::ILocalizationService* _localization = nullptr;
    Instantiator _instantiate;
    std::vector<Engine::Handle<PlayerPlaceBlock>> _placeBlocks;
    bool _isWin = false;
    int _finishPlace = 0;
};

} // namespace CodeBase::UI
