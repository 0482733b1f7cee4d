#pragma once

#include "engine/ui/Text.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIFwd.h"

namespace CodeBase::UI {

// One end of the race progress bar: the race number on the left, the
// finish flag on the right.
class RaceProgressBlock final : public Engine::Component {
public:
    // Authored parts of the block template.
    Engine::Handle<Engine::Text> NumberLabel;
    Engine::Handle<Engine::Object> FinishIcon;

    void Init(int id, Engine::Vector2 position, const Engine::Color& color, bool isFinishBlock);
    // Writes the race number.
    void UpdateState(int raceNumber);
    int Id() const { return _id; }

    void Awake() override;

private:
    int _id = 0;
    bool _initialized = false;
};

} // namespace CodeBase::UI
