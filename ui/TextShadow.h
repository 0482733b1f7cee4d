#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

// A drop shadow for a label whose text code changes (the countdown): a
// second label placed before it (so drawn under it) that follows its text
// and size every frame and is shown exactly while the label's object is.
class TextShadow final : public Engine::Component {
public:
    Engine::Handle<Engine::Text> Shadow;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

} // namespace CodeBase::UI
