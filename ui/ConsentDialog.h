#pragma once

#include "core/CoreFwd.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::UI {

// The base of the game's privacy dialogs: the dialog's content slides up
// from 1700 units below its anchor over a darkening background.
//
// Order of use: instantiate the template (its root is a canvas of its own,
// drawn over every screen), Initialize (of the concrete dialog), then
// InitializeLocalization, then Display. Confirming stores the choice (where
// the dialog has one), then Close, then the dialog's close callback.
class ConsentDialog : public Engine::Component {
public:
    static constexpr float DefaultDisplayingPosition = 30.0f;
    static constexpr float HiddenOffset = 1700.0f;
    static constexpr float BackgroundAlpha = 0.75f;
    // The slide-in's progress in percent, one step per physics step: 0, 9,
    // ... 99, twelve steps. It never reaches 100, so the content rests at
    // 0.99 of the way (12.7 with the default 30) and the background at an
    // alpha of 0.7425.
    static constexpr int SlideStepPercent = 9;

    // Authored parts.
    float _contentDisplayingPosition = DefaultDisplayingPosition;
    Engine::Handle<Engine::Image> _background;
    Engine::Handle<Engine::RectTransform> _content;

    // Every localised label under the dialog, inactive ones included.
    ConsentDialog& InitializeLocalization(Services::Localization::ILocalizationService& localization);
    // Fits the texts to the card, then starts the slide-in.
    void Display();

protected:
    // Destroys the dialog (at the end of the frame); later clicks are ignored.
    void Close();
    bool IsClosing() const { return _closing; }

private:
    static Engine::Routine SlideIn(ConsentDialog* self);

    Engine::RoutineRunner _routines{*this};
    bool _closing = false;
};

} // namespace CodeBase::UI
