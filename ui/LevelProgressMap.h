#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/CoreFwd.h"
#include "core/LocationType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIFwd.h"
#include "ui/UIFwd.h"
#include "engine/ui/Image.h"

namespace CodeBase::UI {

// The home screen's strip of five level blocks: the group of five levels
// that holds the level reached in the current location, the current one
// framed, a progress line under them. After a won race the won block
// punches, the line runs on to the next block and that block is selected;
// a new group, a loss or a location switch just shows the new state.
//
//     map.Construct(progress, localization, instantiate);  // builds blocks 0..3, hides itself
//     map.Show();   // each time the home screen is entered: slides in from above
//     map.Hide();   // slides out and deactivates
//
// Block 4 is rebuilt whenever the location changed since the last Show: the
// bonus block in SkyCity, a regular block in Port.
class LevelProgressMap : public Engine::Component {
public:
    // Builds the template at `path` under `parent`; null when it cannot.
    using Instantiator = std::function<Engine::Object*(std::string_view path, Engine::Object& parent)>;

    static constexpr int BlocksCount = 5;
    static constexpr float DefaultVerticalPosition = 143.0f;
    static constexpr float ShowAnimationDuration = 0.3f;
    static constexpr float HideAnimationDuration = 0.55f;
    static constexpr float FillDelay = 1.4f; // after a win, while the won block punches
    static constexpr float FillDuration = 0.5f;
    static constexpr float FillInset = 31.0f; // the line stops short of the block's centre

    // Authored: block templates (resource paths) and the progress line.
    std::string _regularLevelPrefab;
    std::string _bonusLevelPrefab;
    Engine::Handle<Engine::Image> _progressFill;

    // All outlive the map.
    void Construct(Data::PlayerProgress& playerProgress,
        Services::Localization::ILocalizationService& localization, Instantiator instantiate);

    void Show();
    void Hide();

    LevelProgressBlock* Block(int id) const { return id >= 0 && id < BlocksCount ? _blocks[id] : nullptr; }
    // The line's fill when block `index` is the current one.
    float FillOf(int index) const;

    void OnDestroy() override;

private:
    void CreateBlock(int id, Data::LocationType location);
    void UpdateState(int level);
    void OnLevelComplete(int level);
    void StopFill();

    Data::PlayerProgress* _playerProgress = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    Instantiator _instantiate;
    std::array<LevelProgressBlock*, BlocksCount> _blocks{};
    float _width = 0.0f;
    Data::LocationType _currentLocation = Data::LocationType::Undefined;
    int _currentLevel = 0;
    Engine::Tween _fillTween;
    Engine::Tween _slideTween;
};

} // namespace CodeBase::UI
