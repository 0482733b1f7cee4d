#pragma once

#include "engine/ui/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIFwd.h"

namespace CodeBase::UI {

// A filled image showing a share 0..1, set as it comes.
class ProgressBar final : public Engine::Component {
public:
    Engine::Handle<Engine::Image> ProgressImage;

    void SetProgress(float normalizedProgress);
};

} // namespace CodeBase::UI
