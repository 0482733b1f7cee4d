#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "trials/TrialTaskList.h"
#include "trials/TrialsFwd.h"
#include "ui/IScreenState.h"

namespace CodeBase::Trials {

// The screen before a stage is raced: the trial's name on its colour, the
// stage line and title, and the run's tasks; OK starts the race with its
// countdown. The window drops in from above with an overshoot and leaves
// upwards, over a fading dim, in real time (the race's time scale does not
// hurry it).
//
//     Construct(...)        once, after the template is made (hides it)
//     SetStart(start)       what OK runs (the stage state's race start)
//     Enter()               fills from ITrialsService::CurrentStage/CurrentTasks, drops in
//     OK                    runs the start once; the race HUD's entry exits this screen
//     Exit()                slides out, then deactivates
class TrialBriefingScreen final : public Engine::Component, public UI::IScreenState {
public:
    static constexpr int FirstStageNumber = 1;
    static constexpr std::size_t SingleTask = 1;
    static constexpr float HiddenAlpha = 0.0f;

    // Authored parts.
    Engine::Handle<Engine::Image> _header;
    Engine::Handle<Engine::Text> _trial;
    Engine::Handle<Engine::Text> _stage;
    Engine::Handle<Engine::Text> _stageTitle;
    Engine::Handle<Engine::Object> _tasksTile;
    Engine::Handle<Engine::Text> _tasksLabel;
    Engine::Handle<TrialTaskList> _tasks;
    Engine::Handle<Engine::Button> _okButton;
    Engine::Handle<Engine::RectTransform> _window;
    Engine::Handle<Engine::Image> _dim;

    // Tuning: layout units above its place the window drops from; seconds.
    float _dropHeight = 1500.0f;
    float _showDuration = 0.55f;
    float _showOvershoot = 1.2f;
    float _hideDuration = 0.25f;

    // The screen made from its template under `parent`; std::logic_error
    // when the template has no briefing.
    static TrialBriefingScreen& Create(Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object* parent);
    static constexpr std::string_view TemplatePath = "UI/Screen/TrialBriefingScreen";

    TrialBriefingScreen& Construct(ITrialsService& trials, Services::Localization::ILocalizationService& localization,
        Infrastructure::AssetManagement::IAssetProvider& assets);
    void SetStart(std::function<void()> start) { _start = std::move(start); }

    void Enter() override;
    void Exit() override;

    // The window's place when shown and when hidden (straight above it).
    Engine::Vector2 ShownPosition() const { return _shownPosition; }
    Engine::Vector2 HiddenPosition() const { return {_shownPosition.x, _shownPosition.y + _dropHeight}; }

    void OnDestroy() override;

private:
    void ShowStage();
    void ShowTasks();
    void PlayShow();
    void PlayHide();
    void KillTween();
    void OnOkButton();
    void OnLanguageChanged();

    ITrialsService* _trials = nullptr;
    std::function<void()> _start;
    Engine::Vector2 _shownPosition{};
    float _dimAlpha = 1.0f;
    Engine::Subscription _okClicked;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::Trials
