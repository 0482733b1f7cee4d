#pragma once

#include "core/CoreFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIFwd.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"

namespace CodeBase::UI {

// The unlock screen's bar: "level/unlock level" and a line filled by their
// ratio (not clamped, so a level past the goal shows a full line). A bar
// never configured (unlock level below 0) leaves itself alone when enabled.
class LevelProgressBar : public Engine::Component {
public:
    Engine::Handle<Engine::Image> _progressLine;
    Engine::Handle<Engine::Text> _levelsText;

    // The record outlives the bar.
    void Construct(const Data::LocationProgress& locationProgress, float unlockLevel);

    void OnEnable() override;
    void UpdateProgress(int level);
    void Show();
    void Hide();

private:
    const Data::LocationProgress* _locationProgress = nullptr;
    float _unlockLevel = -1.0f;
};

} // namespace CodeBase::UI
