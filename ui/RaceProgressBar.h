#pragma once

#include "engine/ui/Image.h"
#include "ui/RaceProgressBlock.h"
#include <array>

#include "core/CoreFwd.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIFwd.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// The HUD's race progress bar between two end blocks: the race number in
// the current location on the left, the finish flag on the right. The fill
// follows the car's share of the track by a twentieth of the remaining
// distance per update, so it glides rather than jumps.
class RaceProgressBar final : public Engine::Component {
public:
    static constexpr int BlocksCount = 2;
    static constexpr float FillFollow = 0.05f;
    static constexpr float BlockGap = 30.0f;

    // Authored: the fill and the colours; the two end blocks are block
    // template instances among the bar's children.
    Engine::Handle<Engine::Image> Fill;
    Engine::Color defaultColor{0.1f, 0.16f, 0.32f, 1.0f};
    Engine::Color completedColor{0.25f, 0.85f, 1.0f, 1.0f};

    void SetDependencies(Data::PlayerProgress& playerProgress) { _playerProgress = &playerProgress; }
    // Fades in over 0.5 s, empty, with the current location's race number.
    void Show();
    void Hide(bool isImmediately);
    void UpdateProgress(float targetPercent);
    float GetBlockPos(int id) const;
    float FillAmount() const;
    RaceProgressBlock* Block(int id) const;

    void Awake() override;

private:
    std::array<Engine::Handle<RaceProgressBlock>, BlocksCount> _blocks;
    Data::PlayerProgress* _playerProgress = nullptr;
    float _width = 0.0f;
};

} // namespace CodeBase::UI
