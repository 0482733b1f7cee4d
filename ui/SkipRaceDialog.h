#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/PlatformFwd.h"
#include "ui/SkipRaceButton.h"

namespace CodeBase::UI {

// The offer to skip a lost race by a video. Shown at once and fully opaque;
// its button only when a video is ready as it opens (otherwise hidden for
// the rest of the visit, the restart remaining).
class SkipRaceDialog final : public Engine::Component {
public:
    // Authored parts.
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Handle<SkipRaceButton> _skipRaceButton;

    void Construct(Platform::IAdService& adService) { _adService = &adService; }
    void ShowImmediately();
    void Hide();

private:
    Platform::IAdService* _adService = nullptr;
};

} // namespace CodeBase::UI
