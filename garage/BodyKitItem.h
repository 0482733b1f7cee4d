#pragma once

#include <functional>
#include <string>

#include "core/CarPartData.h"
#include "core/CoreFwd.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiButton.h"

namespace CodeBase::Garage {

// One body kit of the car on the podium: its picture and, while the car's
// scores have not reached it, the progress towards it ("12,500/20,000" and a
// bar). Only a reached kit can be chosen; choosing it writes the car's body.
class BodyKitItem final : public UI::UiButton {
public:
    // Authored.
    Engine::Handle<Engine::Object> _frame;
    Engine::Handle<Engine::Image> _bodyIcon;
    Engine::Handle<Engine::Object> _challengeProgress;
    Engine::Handle<Engine::Image> _progressFill;
    Engine::Handle<Engine::Text> _scoresLabel;
    Engine::Handle<Engine::Object> _lockIcon;

    // `carData`: the car's record (null for a car not owned: nothing reached
    // but the stock body).
    void Construct(Data::CarData* carData, const StaticData::CarPartData& bodyKit,
        std::function<void(int)> selectBodyCallback, std::string languageCode);
    void Initialize(Engine::SpritePtr icon);
    void UpdateChallengeProgress();
    void SetLanguage(std::string languageCode);
    void OnEnable() override;

    bool IsUnlocked() const;
    int Id() const { return _bodyKit.Id; }
    bool IsSelected() const { return _isSelected; }
    void Select();
    void Deselect();
    // What the progress shows (empty once reached), and the bar's fill.
    std::string ProgressText() const;
    float ProgressFill() const;

protected:
    void OnButtonClick() override;

private:
    int Scores() const;

    Data::CarData* _carData = nullptr;
    StaticData::CarPartData _bodyKit;
    std::function<void(int)> _selectBodyCallback;
    std::string _languageCode = "en";
    bool _isSelected = false;
    bool _constructed = false;
};

} // namespace CodeBase::Garage
