#pragma once

#include <functional>
#include <string>

#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "trials/TrialProgressCubes.h"
#include "trials/TrialTaskList.h"
#include "platform/PlatformFwd.h"
#include "trials/TrialStageTicket.h"
#include "trials/TrialsFwd.h"
#include "ui/IScreenState.h"

namespace CodeBase::Trials {

// The reward cars a completed trial hands out: the trial's own plate and
// one stage bonus plate, each shown only with its icon.
class TrialResultRewards final : public Engine::Component {
public:
    Engine::Handle<Engine::Object> _trialPlate;
    Engine::Handle<Engine::Image> _trialIcon;
    Engine::Handle<Engine::Object> _bonusPlate;
    Engine::Handle<Engine::Image> _bonusIcon;

    // A flag per plate; an icon sprite replaces the authored picture when it
    // is given and found in `assets`.
    void Show(bool trialReward, const std::string& trialIcon, bool bonusReward, const std::string& bonusIcon,
        Infrastructure::AssetManagement::IAssetProvider* assets);
    void Hide();
};

// The screen after every trial stage race, passed, failed or fallen: the
// verdict on the stage's colour, the trial's progress cubes, a hint about
// what was missed, the tasks with their results, the claimable reward cars,
// and the way on. A completed trial with rewards to claim offers only the
// claim; a pass offers the next stage (when there is one), restart and menu;
// a failure restart and menu. The first accepted press locks every button
// until the next Enter, so a result leads to exactly one way on.
//
//     Construct(...)   once, after the template is made (hides it)
//     Enter()          reads the run from ITrialsService (result and tasks recorded)
//     Exit()           hides it
class TrialResultScreen final : public Engine::Component, public UI::IScreenState {
public:
    static constexpr int FirstStageNumber = 1;
    static constexpr std::size_t SingleTask = 1;
    static constexpr std::string_view AdPlace = "Trial";

    // Where the screen leads: a stage run (restart or next) and the menu.
    struct Ways {
        std::function<void(const TrialStageTicket&)> EnterStage;
        std::function<void()> Return;
        // The picture of a car model, for reward cars without a picture of their own.
        std::function<std::string(Data::CarModelId)> CarIcon;
    };

    // Header.
    Engine::Handle<Engine::Image> _header;
    Engine::Handle<Engine::Object> _checker;
    Engine::Handle<Engine::Object> _cup;
    Engine::Handle<Engine::Text> _caption;
    Engine::Handle<Engine::Text> _title;
    // Progress.
    Engine::Handle<Engine::Object> _progress;
    Engine::Handle<TrialProgressCubes> _cubes;
    Engine::Handle<Engine::RectTransform> _cubeHighlight;
    Engine::Handle<Engine::Text> _progressName;
    Engine::Handle<Engine::Text> _progressCount;
    // Hint.
    Engine::Handle<Engine::Object> _hintTile;
    Engine::Handle<Engine::Text> _hint;
    // Tasks.
    Engine::Handle<Engine::Object> _tasksTile;
    Engine::Handle<Engine::Text> _tasksLabel;
    Engine::Handle<TrialTaskList> _tasks;
    Engine::Handle<TrialResultRewards> _rewards;
    // Buttons.
    Engine::Handle<Engine::Button> _actionButton;
    Engine::Handle<Engine::Text> _actionLabel;
    Engine::Handle<Engine::Object> _secondaryButtons;
    Engine::Handle<Engine::Button> _restartButton;
    Engine::Handle<Engine::Button> _menuButton;

    Engine::Color _completeColor{0.984f, 0.576f, 0.094f, 1.0f};
    Engine::Color _failedColor{0.851f, 0.188f, 0.247f, 1.0f};
    int _titleSize = 72;
    int _completeTitleSize = 54;

    // The screen made from its template under `parent`; std::logic_error
    // when the template has no result screen.
    static TrialResultScreen& Create(Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object* parent);
    static constexpr std::string_view TemplatePath = "UI/Screen/TrialResultScreen";

    TrialResultScreen& Construct(ITrialsService& trials, Services::Localization::ILocalizationService& localization,
        Race::IGameProgressService& gameProgress, Platform::IAdService& adService,
        Infrastructure::AssetManagement::IAssetProvider& assets, Ways ways);

    void Enter() override;
    void Exit() override;

    bool IsPassed() const;
    bool IsTrialComplete() const;
    bool IsClaimable() const;
    bool IsLeaving() const { return _isLeaving; }
    // The operation the action button runs now (empty when it has none).
    bool HasAction() const { return static_cast<bool>(_action); }

    void OnDestroy() override;

private:
    enum class Operation { Restart, NextStage, Claim, Quit };

    void Fill();
    void ShowHeader();
    void ShowProgress();
    void ShowHint();
    void ShowTasks();
    void ShowRewards();
    void ShowButtons();
    const TrialStage* ClaimableBonusStage() const;
    const TrialStageTicket& Ticket() const;
    void SetLeaving(bool leaving);
    void Leave(const std::function<void()>& operation);
    void Run(Operation operation);
    void Return();

    ITrialsService* _trials = nullptr;
    Race::IGameProgressService* _gameProgress = nullptr;
    Platform::IAdService* _adService = nullptr;
    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
    Ways _ways;
    std::function<void()> _action;
    bool _isLeaving = false;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Trials
