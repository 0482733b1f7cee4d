/*
 * Tells the component registry which UI types can be built by name and how their authored fields
 * reach them. Each entry pairs a type name with, where needed, a function that takes the new
 * component and a field reader and copies references, colours, numbers or strings into it. Some
 * values go straight into public members, others through setters. Services and race objects are
 * not read here; components such as the steering control and its skin receive those later through
 * their own methods.
 */
#include "ui/UIComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AvailabilityObserver.h"
#include "ui/DoubleTapObserver.h"
#include "ui/DriveDirectionSelector.h"
#include "ui/CarShopButton.h"
#include "ui/ClaimButtonsGroup.h"
#include "ui/ClaimMultiplierRewardButton.h"
#include "ui/ClaimRewardButton.h"
#include "ui/EndGameUI.h"
#include "ui/FailScreen.h"
#include "ui/FittedText.h"
#include "ui/HomeScreenState.h"
#include "ui/InGameUI.h"
#include "ui/LabeledButton.h"
#include "ui/LocalizedLabel.h"
#include "ui/MultiplayerFinishBlock.h"
#include "ui/PlatformComponents.h"
#include "ui/OnlineRaceButton.h"
#include "ui/PlayerPlaceBlock.h"
#include "ui/ProgressBar.h"
#include "ui/ReplayControl.h"
#include "ui/RestartButton.h"
#include "ui/RaceProgressBar.h"
#include "ui/RaceProgressBlock.h"
#include "ui/ScoreScaleController.h"
#include "ui/SimpleButton.h"
#include "ui/SkipRaceButton.h"
#include "ui/SkipRaceDialog.h"
#include "ui/SteeringWheelController.h"
#include "ui/SteeringWheelLearning.h"
#include "ui/SteeringWheelReplayActor.h"
#include "ui/SteeringWheelSkin.h"
#include "ui/TextShadow.h"

namespace CodeBase::UI {

// The quoted names are the link to the authored data, so renaming a class or member in code does
// not rename them, and a changed string must be changed in the data too. The reader functions
// capture nothing and work only on the component and reader handed to them.
void RegisterUiComponents(Engine::ComponentRegistry& registry)
{
    // Platform components go into the same registry, through a function of their own.
    RegisterPlatformComponents(registry);
    registry.Register<LocalizedLabel>("LocalizedLabel", [](LocalizedLabel& label, Engine::FieldReader& f) {
        Engine::Text* text = nullptr;
        // The reader call reports whether it delivered a value, and the setter runs only then, so
        // a label without this field keeps what it had.
        if (f.ComponentRef("_text", text))
            label.SetLabel(text);
        std::string key;
        if (f.String("_key", key))
            label.SetKey(key);
    });
    // Each of the five fields is independent: one that is not delivered skips its own setter and
    // leaves the others unaffected.
    registry.Register<FittedText>("FittedText", [](FittedText& fitted, Engine::FieldReader& f) {
        Engine::Text* text = nullptr;
        if (f.ComponentRef("_text", text))
            fitted.SetLabel(text);
        std::string group;
        if (f.String("_group", group))
            fitted.SetGroup(group);
        // The starting value is only a placeholder of the right type; SetMaxLines is called only
        // if Int succeeds, so the component's own default stays in force otherwise.
        int lines = FittedText::SingleLine;
        if (f.Int("_maxLines", lines))
            fitted.SetMaxLines(lines);
        float scale = FittedText::DefaultMinScale;
        if (f.Float("_minScale", scale))
            fitted.SetMinScale(scale);
        float width = 0.0f;
        if (f.Float("_maxWidth", width))
            fitted.SetMaxWidth(width);
    });
    // The references are written straight into public members, with their results ignored, so
    // nothing in this function reacts to one that was not delivered.
    registry.Register<HomeScreenState>("HomeScreenState", [](HomeScreenState& home, Engine::FieldReader& f) {
        f.ComponentRef("PlayButton", home.PlayButton);
        f.ComponentRef("LevelLabel", home.LevelLabel);
        f.ComponentRef("BestLabel", home.BestLabel);
        f.ComponentRef("Scores", home.Scores);
        f.ComponentRef("LevelMap", home.LevelMap);
        f.ComponentRef("Settings", home.Settings);
        f.ComponentRef("LocationButton", home.LocationButton);
        f.ComponentRef("NameInput", home.NameInput);
    });
    // The class lives in a nested namespace, but the registered name is the bare one.
    registry.Register<Online::OnlineRaceButton>("OnlineRaceButton");
    registry.Register<InGameUI>("InGameUI", [](InGameUI& hud, Engine::FieldReader& f) {
        f.ComponentRef("SteeringWheel", hud.SteeringWheel);
        f.ComponentRef("RaceProgress", hud.RaceProgress);
        f.ComponentRef("ScoreScale", hud.ScoreScale);
        f.ComponentRef("RaceTimer", hud.RaceTimer);
        f.ComponentRef("ScoreLabel", hud.ScoreLabel);
        // ObjectRef is for members that refer to a whole object, ComponentRef for those that refer
        // to one component on it; the member's type decides which fits.
        f.ObjectRef("ScorePanel", hud.ScorePanel);
        f.ObjectRef("RestartButton", hud.RestartButton);
        f.Color("boostColor", hud.boostColor);
        f.Color("defaultColor", hud.defaultColor);
    });
    registry.Register<ScoreScaleController>(
        "ScoreScaleController", [](ScoreScaleController& badge, Engine::FieldReader& f) {
            f.ComponentRef("ScaleLabel", badge.ScaleLabel);
            f.ComponentRef("Fill", badge.Fill);
            // Field names belong to their component: "defaultColor" is also read for the HUD and
            // the progress bar, each time into a different member.
            f.Color("defaultColor", badge.defaultColor);
            f.Color("feverColor", badge.feverColor);
        });
    registry.Register<RaceProgressBar>("RaceProgressBar", [](RaceProgressBar& bar, Engine::FieldReader& f) {
        f.ComponentRef("Fill", bar.Fill);
        f.Color("defaultColor", bar.defaultColor);
        f.Color("completedColor", bar.completedColor);
    });
    registry.Register<RaceProgressBlock>("RaceProgressBlock", [](RaceProgressBlock& block, Engine::FieldReader& f) {
        f.ComponentRef("NumberLabel", block.NumberLabel);
        f.ObjectRef("FinishIcon", block.FinishIcon);
    });
    // Only the two hint objects are read. The control's mode is not among the fields, so it stays
    // at HorizontalSlide until SetControlsType is called.
    registry.Register<SteeringWheelController>(
        "SteeringWheelController", [](SteeringWheelController& wheel, Engine::FieldReader& f) {
            // Both references are collected first because SetLearning takes the pair. It is called
            // in any case, and one that was not delivered is passed as null.
            Engine::Object* learningWheel = nullptr;
            Engine::Object* learningSlide = nullptr;
            f.ObjectRef("LearningWheel", learningWheel);
            f.ObjectRef("LearningSlide", learningSlide);
            wheel.SetLearning(learningWheel, learningSlide);
        });
    // This mode belongs to the hint's hand alone and is set apart from the control's own, so the
    // two must be kept in step by whoever sets them.
    registry.Register<SteeringWheelLearning>(
        "SteeringWheelLearning", [](SteeringWheelLearning& learning, Engine::FieldReader& f) {
            f.ComponentRef("Hand", learning.Hand);
            std::string mode;
            // Without this field the hand keeps its default, the horizontal slide.
            if (f.String("controlsType", mode)) {
                // The match is exact, including case: "horizontalslide" would end in Fail, which
                // gets the field's name and the value found, and the mode would stay unchanged. A
                // new ControlsType value needs its own branch here.
                if (mode == "HorizontalSlide")
                    learning.controlsType = ControlsType::HorizontalSlide;
                else if (mode == "SteeringWheel")
                    learning.controlsType = ControlsType::SteeringWheel;
                else
                    f.Fail("controlsType", "unknown value \"" + mode + "\"");
            }
        });
    registry.Register<FailScreen>("FailScreen", [](FailScreen& screen, Engine::FieldReader& f) {
        f.ComponentRef("_content", screen._content);
        f.ComponentRef("_restartButton", screen._restartButton);
        f.ComponentRef("_skipRaceButton", screen._skipRaceButton);
        f.ComponentRef("_skipDialog", screen._skipDialog);
    });
    // Without a reader function, no fields are taken from the data for this type here.
    registry.Register<SkipRaceButton>("SkipRaceButton");
    registry.Register<SkipRaceDialog>("SkipRaceDialog", [](SkipRaceDialog& dialog, Engine::FieldReader& f) {
        f.ComponentRef("_canvasGroup", dialog._canvasGroup);
        f.ComponentRef("_skipRaceButton", dialog._skipRaceButton);
    });
    registry.Register<RestartButton>("RestartButton");
    // The field names mix two spellings, with and without a leading underscore, and each must
    // match the data exactly: "_claimButtons" is not "claimButtons".
    registry.Register<EndGameUI>("EndGameUI", [](EndGameUI& screen, Engine::FieldReader& f) {
        f.ComponentRef("Content", screen.Content);
        f.ComponentRef("MessageLabel", screen.MessageLabel);
        f.ComponentRef("NextButton", screen.NextButton);
        f.ComponentRef("_claimButtons", screen._claimButtons);
        f.ObjectRef("LevelCompleted", screen.LevelCompleted);
        f.ComponentRef("MultiplayerFinish", screen.MultiplayerFinish);
        f.ComponentRef("_skipRaceDialog", screen._skipRaceDialog);
        f.ComponentRef("_skipRaceButton", screen._skipRaceButton);
        f.ComponentRef("_restartButton", screen._restartButton);
    });
    // The three button fields are whole objects here, whereas the end screen reads its own
    // "_restartButton" and "_skipRaceButton" as components.
    registry.Register<MultiplayerFinishBlock>(
        "MultiplayerFinishBlock", [](MultiplayerFinishBlock& block, Engine::FieldReader& f) {
            f.AssetPath("PlaceBlockPrefab", block.PlaceBlockPrefab);
            f.ObjectRef("TableTransform", block.TableTransform);
            f.ComponentRef("MessageLabel", block.MessageLabel);
            f.ObjectRef("CupIcon", block.CupIcon);
            f.ObjectRef("RestartButton", block.RestartButton);
            f.ObjectRef("SkipRaceButton", block.SkipRaceButton);
            f.ObjectRef("NextRaceButton", block.NextRaceButton);
        });
    // The red line is read as an object, while the background and the labels are read as
    // components.
    registry.Register<PlayerPlaceBlock>("PlayerPlaceBlock", [](PlayerPlaceBlock& row, Engine::FieldReader& f) {
        f.ObjectRef("_redLine", row._redLine);
        f.ComponentRef("PlaceBkg", row.PlaceBkg);
        f.ComponentRef("PlaceLabel", row.PlaceLabel);
        f.ComponentRef("PlayerNameLabel", row.PlayerNameLabel);
        f.ComponentRef("OpponentNameLabel", row.OpponentNameLabel);
        f.Colors("PlaceColors", row.PlaceColors);
    });
    registry.Register<ClaimButtonsGroup>("ClaimButtonsGroup", [](ClaimButtonsGroup& group, Engine::FieldReader& f) {
        f.ComponentRef("_claimSingleButton", group._claimSingleButton);
        f.ComponentRef("_claimOfflineButton", group._claimOfflineButton);
        f.ComponentRef("_claimMultiplierButton", group._claimMultiplierButton);
    });
    registry.Register<ClaimRewardButton>("ClaimRewardButton", [](ClaimRewardButton& button, Engine::FieldReader& f) {
        f.ComponentRef("_canvasGroup", button._canvasGroup);
        f.ComponentRef("_rewardText", button._rewardText);
    });
    registry.Register<ClaimMultiplierRewardButton>(
        "ClaimMultiplierRewardButton", [](ClaimMultiplierRewardButton& button, Engine::FieldReader& f) {
            f.ComponentRef("_rewardText", button._rewardText);
        });
    // The sprites are only stored at this point; they reach the image when the skin's Apply runs,
    // on enabling or in Construct. The two sizes are constants in the class and cannot be
    // authored.
    registry.Register<SteeringWheelSkin>("SteeringWheelSkin", [](SteeringWheelSkin& skin, Engine::FieldReader& f) {
        f.Asset("_carWheel", skin._carWheel);
        f.Asset("_bikeSteering", skin._bikeSteering);
    });
    // Only the shadow is authored, as the source label is looked up on the component's own object.
    // The member is a handle, which ComponentRef fills just as it does the raw pointers above.
    registry.Register<TextShadow>(
        "TextShadow", [](TextShadow& shadow, Engine::FieldReader& f) { f.ComponentRef("Shadow", shadow.Shadow); });
    registry.Register<AvailabilityObserver>("AvailabilityObserver");
    registry.Register<DoubleTapObserver>("DoubleTapObserver");
    registry.Register<DriveDirectionSelector>(
        "DriveDirectionSelector", [](DriveDirectionSelector& selector, Engine::FieldReader& f) {
            AvailabilityObserver* steering = nullptr;
            DoubleTapObserver* doubleTap = nullptr;
            f.ComponentRef("_steeringAvailabilityObserver", steering);
            f.ComponentRef("_doubleTap", doubleTap);
            // As with the steering hints, the setter takes both sources at once and runs even if
            // one of them is still null.
            selector.SetSources(steering, doubleTap);
        });
    // The data says "_label" while the member is Label, so the string cannot be derived from the
    // member's name; "_progressImage" below differs in the same way.
    registry.Register<LabeledButton>("LabeledButton",
        [](LabeledButton& button, Engine::FieldReader& f) { f.ComponentRef("_label", button.Label); });
    registry.Register<SimpleButton>("SimpleButton", [](SimpleButton& button, Engine::FieldReader& f) {
        Engine::Button* target = nullptr;
        // The button goes through a setter, and only when the reference was delivered, so
        // SetButton is not called with the initial null.
        if (f.ComponentRef("_button", target))
            button.SetButton(target);
    });
    registry.Register<CarShopButton>("CarShopButton");
    registry.Register<ProgressBar>("ProgressBar",
        [](ProgressBar& bar, Engine::FieldReader& f) { f.ComponentRef("_progressImage", bar.ProgressImage); });
    // Menu components are added to this same registry by a separate function, so their names share
    // one space with those listed here.
    RegisterMenuComponents(registry);
    registry.Register<ReplayControl>("ReplayControl", [](ReplayControl& control, Engine::FieldReader& f) {
        f.ComponentRef("_startReplayButton", control._startReplayButton);
        f.ComponentRef("_stopReplayButton", control._stopReplayButton);
    });
    registry.Register<StartReplayButton>("StartReplayButton");
    // Nothing is authored for the stop button: its timing is constant and its replay arrives
    // through SetReplay.
    registry.Register<StopReplayButton>("StopReplayButton");
    // The car to follow changes with the race, so it is given through SetCar and not read from the
    // data.
    registry.Register<SteeringWheelReplayActor>("SteeringWheelReplayActor");
}

} // namespace CodeBase::UI
