/*
 * Teaches the component registry to fill the trials' UI components from authored template data.
 * For each component it registers a name and a function that takes the component and a FieldReader
 * and copies named fields into the members: references to objects and components, template names,
 * colours and numbers. Range errors go to the reader's Fail under the name of the field. Times in
 * seconds pass through NotNegative and the window's design height has a check of its own; the
 * other numbers get no range check here.
 */
#include "trials/TrialScreenComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "trials/TrialBriefingScreen.h"
#include "trials/TrialCard.h"
#include "trials/TrialsButton.h"
#include "trials/TrialsScreen.h"
#include "trials/TrialProgressCubes.h"
#include "trials/TrialResultScreen.h"
#include "trials/TrialRewardView.h"
#include "trials/TrialStageCard.h"
#include "trials/TrialTaskCard.h"
#include "trials/TrialTaskHud.h"
#include "trials/TrialTaskList.h"
#include "trials/TrialTaskPanel.h"
#include "trials/TrialTaskPanelRow.h"
#include "trials/TrialTaskRow.h"
#include "trials/TrialsWindowFitter.h"

namespace CodeBase::Trials {

namespace {

// Reports a negative time under the field's own name: 0 passes, -0.5 fails. The value is already
// in the component when this runs and is not corrected here, so Fail is what makes the bad
// template known.
void NotNegative(Engine::FieldReader& f, std::string_view field, float value)
{
    if (value < 0.0f)
        f.Fail(field, "expected seconds, at least 0");
}

} // namespace

// The registered names and the field strings are the contract with the authored templates, while
// the members are plain C++. Renaming a member leaves the templates working; changing a string
// means changing each template that uses it. The registered functions capture nothing and work on
// their two arguments alone, so they stay valid after this call returns.
void RegisterTrialScreenComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<TrialTaskRow>("TrialTaskRow", [](TrialTaskRow& row, Engine::FieldReader& f) {
        f.ComponentRef("_text", row._text);
        f.ComponentRef("_ring", row._ring);
        f.ComponentRef("_fill", row._fill);
        f.ComponentRef("_check", row._check);
        f.ComponentRef("_cross", row._cross);
        f.ComponentRef("_star", row._star);
        // Ordinary and bonus rows are coloured separately: changing _pendingFillColor or
        // _missedFillColor leaves _bonusPendingColor and _bonusMissedColor as they were.
        f.Color("_textColor", row._textColor);
        f.Color("_missedColor", row._missedColor);
        f.Color("_doneFillColor", row._doneFillColor);
        f.Color("_pendingFillColor", row._pendingFillColor);
        f.Color("_missedFillColor", row._missedFillColor);
        f.Color("_bonusColor", row._bonusColor);
        f.Color("_bonusPendingColor", row._bonusPendingColor);
        f.Color("_bonusMissedColor", row._bonusMissedColor);
    });
    registry.Register<TrialTaskList>("TrialTaskList", [](TrialTaskList& list, Engine::FieldReader& f) {
        // The row is named by a string, not referenced like the divider below. The string is
        // stored as it is; this function does not look the template up.
        f.String("_rowTemplate", list._rowTemplate);
        f.ObjectRef("_bonusDivider", list._bonusDivider);
    });
    registry.Register<TrialProgressCubes>(
        "TrialProgressCubes", [](TrialProgressCubes& cubes, Engine::FieldReader& f) {
            f.String("_cubeTemplate", cubes._cubeTemplate);
            // Passed and open each have a string here and a colour below, so the look of one state
            // is authored as a pair.
            f.String("_passed", cubes._passed);
            f.String("_open", cubes._open);
            f.Color("_passedColor", cubes._passedColor);
            f.Color("_openColor", cubes._openColor);
        });
    registry.Register<TrialBriefingScreen>(
        "TrialBriefingScreen", [](TrialBriefingScreen& screen, Engine::FieldReader& f) {
            f.ComponentRef("_header", screen._header);
            f.ComponentRef("_trial", screen._trial);
            f.ComponentRef("_stage", screen._stage);
            f.ComponentRef("_stageTitle", screen._stageTitle);
            f.ObjectRef("_tasksTile", screen._tasksTile);
            f.ComponentRef("_tasksLabel", screen._tasksLabel);
            f.ComponentRef("_tasks", screen._tasks);
            f.ComponentRef("_okButton", screen._okButton);
            f.ComponentRef("_window", screen._window);
            f.ComponentRef("_dim", screen._dim);
            // The drop height and the overshoot are not times and may have either sign; of this
            // screen's four numbers only the two durations are checked.
            f.Float("_dropHeight", screen._dropHeight);
            // The range is judged only when Float returns true. An authored -0.2 is then reported
            // under _showDuration, the name used for the read.
            if (f.Float("_showDuration", screen._showDuration))
                NotNegative(f, "_showDuration", screen._showDuration);
            f.Float("_showOvershoot", screen._showOvershoot);
            if (f.Float("_hideDuration", screen._hideDuration))
                NotNegative(f, "_hideDuration", screen._hideDuration);
        });
    registry.Register<TrialResultRewards>(
        "TrialResultRewards", [](TrialResultRewards& rewards, Engine::FieldReader& f) {
            // The trial reward and the bonus each need a plate, taken as an object, and an icon,
            // taken as a component. Neither pair stands in for the other here, so a template has
            // to name all four.
            f.ObjectRef("_trialPlate", rewards._trialPlate);
            f.ComponentRef("_trialIcon", rewards._trialIcon);
            f.ObjectRef("_bonusPlate", rewards._bonusPlate);
            f.ComponentRef("_bonusIcon", rewards._bonusIcon);
        });
    registry.Register<TrialsScreen>("TrialsScreen", [](TrialsScreen& screen, Engine::FieldReader& f) {
        // Parent and template go together: the root is an object of the window itself, the card a
        // template named by string. TrialCard, TrialTaskPanel and TrialTaskHud below use the same
        // pairing for their own children.
        f.ObjectRef("_cardsRoot", screen._cardsRoot);
        f.String("_cardTemplate", screen._cardTemplate);
        f.ComponentRef("_closeButton", screen._closeButton);
        f.ComponentRef("_scroll", screen._scroll);
        f.ComponentRef("_windowFitter", screen._windowFitter);
    });
    registry.Register<TrialsWindowFitter>(
        "TrialsWindowFitter", [](TrialsWindowFitter& fitter, Engine::FieldReader& f) {
            // Stricter than NotNegative, as 0 is refused too: 0 fails where 0.5 passes. The &&
            // keeps the comparison from running when Float returns false.
            if (f.Float("_designHeight", fitter._designHeight) && fitter._designHeight <= 0.0f)
                f.Fail("_designHeight", "expected canvas units, more than 0");
        });
    registry.Register<TrialCard>("TrialCard", [](TrialCard& card, Engine::FieldReader& f) {
        // ObjectRef fills a member with a scene object, ComponentRef with a component, so the
        // member's type decides which call a new field needs.
        f.ComponentRef("_fill", card._fill);
        f.ComponentRef("_title", card._title);
        f.ObjectRef("_progressRow", card._progressRow);
        f.ComponentRef("_progress", card._progress);
        f.ObjectRef("_completeRow", card._completeRow);
        f.ComponentRef("_cubes", card._cubes);
        f.ComponentRef("_reward", card._reward);
        f.ObjectRef("_stagesPanel", card._stagesPanel);
        f.ObjectRef("_stagesRoot", card._stagesRoot);
        // The second level of templates: TrialsScreen names one for its cards, and each card names
        // one for its stage cards. The two can be restyled independently.
        f.String("_stageCardTemplate", card._stageCardTemplate);
        f.ComponentRef("_toggleButton", card._toggleButton);
        f.ComponentRef("_toggleLabel", card._toggleLabel);
        f.ComponentRef("_chevron", card._chevron);
        f.ObjectRef("_spacer", card._spacer);
        f.ComponentRef("_actionButton", card._actionButton);
        f.ComponentRef("_actionLabel", card._actionLabel);
        f.ComponentRef("_actionStage", card._actionStage);
    });
    registry.Register<TrialRewardView>("TrialRewardView", [](TrialRewardView& view, Engine::FieldReader& f) {
        f.ComponentRef("_icon", view._icon);
        f.ObjectRef("_rays", view._rays);
        f.ComponentRef("_tagPlate", view._tagPlate);
        f.ComponentRef("_tagLabel", view._tagLabel);
        f.ObjectRef("_ownedMark", view._ownedMark);
        // The view has one colour for a reward and another for an owned one; the owned state also
        // has an object, _ownedMark, so a change to that state touches both.
        f.Color("_rewardColor", view._rewardColor);
        f.Color("_ownedColor", view._ownedColor);
    });
    registry.Register<TrialStageCard>("TrialStageCard", [](TrialStageCard& card, Engine::FieldReader& f) {
        f.ComponentRef("_badge", card._badge);
        // Passed and open have a badge string each. No third string is read for a locked stage,
        // which has the separate _lock object instead.
        f.String("_passedBadge", card._passedBadge);
        f.String("_openBadge", card._openBadge);
        f.ObjectRef("_check", card._check);
        f.ComponentRef("_number", card._number);
        f.ObjectRef("_lock", card._lock);
        f.ComponentRef("_info", card._info);
        f.ComponentRef("_stageLabel", card._stageLabel);
        f.ComponentRef("_title", card._title);
        f.ObjectRef("_bonus", card._bonus);
        f.ComponentRef("_bonusStar", card._bonusStar);
        f.ComponentRef("_bonusLabel", card._bonusLabel);
        // These two colours belong to the bonus goal. The bonus car parts below are a separate
        // group, with an owned object of their own and no colour fields.
        f.Color("_bonusOpenColor", card._bonusOpenColor);
        f.Color("_bonusEarnedColor", card._bonusEarnedColor);
        f.ObjectRef("_bonusCar", card._bonusCar);
        f.ComponentRef("_bonusCarTitle", card._bonusCarTitle);
        f.ComponentRef("_bonusCarText", card._bonusCarText);
        f.ComponentRef("_bonusCarIcon", card._bonusCarIcon);
        f.ObjectRef("_bonusCarRays", card._bonusCarRays);
        f.ObjectRef("_bonusCarOwned", card._bonusCarOwned);
        f.ObjectRef("_frame", card._frame);
        f.ComponentRef("_replayButton", card._replayButton);
        f.ComponentRef("_startButton", card._startButton);
    });
    registry.Register<TrialsButton>("TrialsButton", [](TrialsButton& button, Engine::FieldReader& f) {
        // Four references and no numbers, so there is nothing to range-check.
        f.ComponentRef("_button", button._button);
        f.ComponentRef("_canvasGroup", button._canvasGroup);
        f.ComponentRef("_hint", button._hint);
        f.ComponentRef("_hintText", button._hintText);
    });
    registry.Register<TrialTaskPanel>("TrialTaskPanel", [](TrialTaskPanel& panel, Engine::FieldReader& f) {
        f.ComponentRef("_body", panel._body);
        f.ComponentRef("_group", panel._group);
        f.ObjectRef("_rowsRoot", panel._rowsRoot);
        f.String("_rowTemplate", panel._rowTemplate);
        // An offset may point either way on both axes, so it gets no range check.
        f.Vector2("_hiddenOffset", panel._hiddenOffset);
        // A table of field names and the members they fill. Only the first entry spells out
        // std::pair: it gives the list its element type, a C string and a float pointer, and the
        // other braced entries convert to that type. The pairs are copied into the loop variables,
        // but the pointers still lead to the panel's own members, so Float writes straight into
        // the component.
        for (auto [field, target] : {std::pair{"_showDelay", &panel._showDelay},
                 {"_showDuration", &panel._showDuration}, {"_hideDuration", &panel._hideDuration}})
            if (f.Float(field, *target))
                NotNegative(f, field, *target);
    });
    registry.Register<TrialTaskPanelRow>("TrialTaskPanelRow", [](TrialTaskPanelRow& row, Engine::FieldReader& f) {
        f.ComponentRef("_body", row._body);
        f.ComponentRef("_group", row._group);
        f.ComponentRef("_text", row._text);
        f.ComponentRef("_value", row._value);
        f.ObjectRef("_ringRoot", row._ringRoot);
        f.ComponentRef("_ring", row._ring);
        f.ComponentRef("_disc", row._disc);
        f.ComponentRef("_mark", row._mark);
        f.ComponentRef("_cross", row._cross);
        // Both alphas are stored as read and not clamped here, so a value outside 0 to 1 reaches
        // the row unchanged.
        f.Float("_pendingAlpha", row._pendingAlpha);
        f.Float("_activeAlpha", row._activeAlpha);
        f.Color("_bonusColor", row._bonusColor);
        f.Color("_bonusMarkColor", row._bonusMarkColor);
        f.Color("_doneColor", row._doneColor);
        f.Color("_failedColor", row._failedColor);
        // A speed, not a time, so it stays out of the table below, whose error message speaks of
        // seconds.
        f.Float("_progressSpeed", row._progressSpeed);
        f.Float("_activeSpringScale", row._activeSpringScale);
        f.Float("_doneSpringScale", row._doneSpringScale);
        f.Float("_shakeStrength", row._shakeStrength);
        f.Int("_shakeVibrato", row._shakeVibrato);
        // A new duration needs just one more entry here to be both read and checked, and one
        // string serves both calls, so an error names the field that was read.
        for (auto [field, target] : {std::pair{"_stateDuration", &row._stateDuration},
                 {"_resultDuration", &row._resultDuration}, {"_springDuration", &row._springDuration},
                 {"_shakeDuration", &row._shakeDuration}})
            if (f.Float(field, *target))
                NotNegative(f, field, *target);
    });
    registry.Register<TrialTaskHud>("TrialTaskHud", [](TrialTaskHud& hud, Engine::FieldReader& f) {
        // The HUD itself reads only where cards go and which template they come from; colours,
        // springs and times are authored on TrialTaskCard below.
        f.ObjectRef("_cardsRoot", hud._cardsRoot);
        f.String("_cardTemplate", hud._cardTemplate);
    });
    registry.Register<TrialTaskCard>("TrialTaskCard", [](TrialTaskCard& card, Engine::FieldReader& f) {
        f.ComponentRef("_body", card._body);
        f.ComponentRef("_group", card._group);
        f.ComponentRef("_background", card._background);
        f.ComponentRef("_text", card._text);
        f.ObjectRef("_progress", card._progress);
        f.ComponentRef("_ring", card._ring);
        f.ComponentRef("_mark", card._mark);
        f.ComponentRef("_cross", card._cross);
        // Colours are read for the active, done and failed states; there is no field for a pending
        // colour.
        f.Color("_activeColor", card._activeColor);
        f.Color("_doneColor", card._doneColor);
        f.Color("_failedColor", card._failedColor);
        f.Vector2("_appearOffset", card._appearOffset);
        f.Float("_springScale", card._springScale);
        f.Int("_shakeVibrato", card._shakeVibrato);
        f.Float("_shakeStrength", card._shakeStrength);
        f.Float("_progressSpeed", card._progressSpeed);
        // The six times are checked one by one and not against each other: a _holdDuration of 0 or
        // one shorter than _appearDuration passes.
        for (auto [field, target] : {std::pair{"_springDuration", &card._springDuration},
                 {"_appearDuration", &card._appearDuration}, {"_resultDuration", &card._resultDuration},
                 {"_holdDuration", &card._holdDuration}, {"_hideDuration", &card._hideDuration},
                 {"_shakeDuration", &card._shakeDuration}})
            if (f.Float(field, *target))
                NotNegative(f, field, *target);
    });
    registry.Register<TrialResultScreen>("TrialResultScreen", [](TrialResultScreen& screen, Engine::FieldReader& f) {
        f.ComponentRef("_header", screen._header);
        f.ObjectRef("_checker", screen._checker);
        f.ObjectRef("_cup", screen._cup);
        f.ComponentRef("_caption", screen._caption);
        f.ComponentRef("_title", screen._title);
        f.ObjectRef("_progress", screen._progress);
        f.ComponentRef("_cubes", screen._cubes);
        f.ComponentRef("_cubeHighlight", screen._cubeHighlight);
        f.ComponentRef("_progressName", screen._progressName);
        f.ComponentRef("_progressCount", screen._progressCount);
        f.ObjectRef("_hintTile", screen._hintTile);
        f.ComponentRef("_hint", screen._hint);
        f.ObjectRef("_tasksTile", screen._tasksTile);
        f.ComponentRef("_tasksLabel", screen._tasksLabel);
        f.ComponentRef("_tasks", screen._tasks);
        f.ComponentRef("_rewards", screen._rewards);
        f.ComponentRef("_actionButton", screen._actionButton);
        f.ComponentRef("_actionLabel", screen._actionLabel);
        f.ObjectRef("_secondaryButtons", screen._secondaryButtons);
        f.ComponentRef("_restartButton", screen._restartButton);
        f.ComponentRef("_menuButton", screen._menuButton);
        // A passed and a failed result differ in colour, and the title has a second size for
        // completion below. The sizes are whole numbers without a range check.
        f.Color("_completeColor", screen._completeColor);
        f.Color("_failedColor", screen._failedColor);
        f.Int("_titleSize", screen._titleSize);
        f.Int("_completeTitleSize", screen._completeTitleSize);
    });
}

} // namespace CodeBase::Trials
