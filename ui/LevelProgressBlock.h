#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/scene/Object.h"

namespace CodeBase::UI {

// One block of the home screen's level map. The map gives each block its id
// (0 to 4, left to right) and position; UpdateLevel tells it the level
// number it stands for and which block is the current level's. Blocks 0 to
// 3 are always regular; block 4 is the bonus block in SkyCity.
class LevelProgressBlock : public Engine::Component {
public:
    static constexpr float AnimationDelay = 0.7f; // seconds before the won block punches
    static constexpr float PunchDuration = 0.6f;
    static constexpr float PunchScale = 1.1f; // added to the scale at the punch's peak

    Engine::Handle<Engine::Object> _frame; // the current level's selection frame

    virtual void Construct(int id, Engine::Vector2 position);
    virtual void UpdateLevel(int levelNumber, int currentLevelId) = 0;
    virtual void Select() = 0;

    int Id() const { return _id; }
    void SetPosition(Engine::Vector2 position);
    void ShowFrame();
    void HideFrame();
    bool IsFramed() const;
    // Stops the punch and stands at scale 1.
    void ResetBlockScale();
    // The won level's block: after 0.7 s it punches once and loses its frame.
    void OnComplete();

    void OnDestroy() override { _scaleTween.Kill(); }

protected:
    int _id = 0;

private:
    Engine::Tween _scaleTween;
};

// A block with its level number and a background that turns to the
// "complete" look once the level is reached.
class LevelBlockRegular final : public LevelProgressBlock {
public:
    Engine::Handle<Engine::Text> _levelLabel;
    Engine::Handle<Engine::Image> _background;
    Engine::SpritePtr _defaultStateSprite;
    Engine::SpritePtr _completeStateSprite;

    void UpdateLevel(int levelNumber, int currentLevelId) override;
    void Select() override;
};

// The fifth block of a SkyCity group: the bonus race, shown without a number.
class LevelBlockBonus final : public LevelProgressBlock {
public:
    void UpdateLevel(int levelNumber, int currentLevelId) override;
    void Select() override;
};

} // namespace CodeBase::UI
