#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/LocalizedLabel.h"
#include "ui/UiButton.h"

namespace CodeBase::Garage {

// The gift screen's way back to the next race: "no thanks" beside a reward
// on offer, or a larger "continue" where the reward button would stand when
// nothing is offered. It fades in when shown.
class BackToMenuButton final : public UI::UiButton {
public:
    static constexpr float FadeDuration = 0.35f; // seconds
    static constexpr float ContinueFontScale = 1.4f;
    static constexpr float ContinueDrop = 60.0f; // canvas units below the reward button's place

    // Authored.
    Engine::Handle<UI::LocalizedLabel> _label;
    Engine::Handle<Engine::CanvasGroup> _group;

    // `leave` runs once per showing, on the first click.
    void Construct(std::function<void()> leave);
    void UseDeclineLook();
    void UseContinueLook(float height);
    void Show();
    void Hide();
    bool IsShown() const;
    void OnEnable() override;

protected:
    void OnButtonClick() override;

private:
    std::function<void()> _leave;
    Engine::Vector2 _declinePosition{0.0f, 0.0f};
    int _declineFontSize = 48;
    bool _clicked = false;
};

} // namespace CodeBase::Garage
