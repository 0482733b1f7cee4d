#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// One line of a task list: the task's text with its mark. A main task shows
// a disc with a tick (or a cross when missed), a bonus task a star. Without
// a result (the briefing) nothing reads as done or missed: main rows show
// the tick on the pending disc, bonus rows a half-transparent star. With a
// result (the result screen) a task is done only in state Done; any other
// state is missed.
class TrialTaskRow final : public Engine::Component {
public:
    // Authored parts; each may be missing.
    Engine::Handle<Engine::Text> _text;
    Engine::Handle<Engine::Image> _ring; // always hidden on a list row
    Engine::Handle<Engine::Image> _fill;
    Engine::Handle<Engine::Image> _check;
    Engine::Handle<Engine::Image> _cross;
    Engine::Handle<Engine::Image> _star;

    Engine::Color _textColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _missedColor{1.0f, 1.0f, 1.0f, 0.55f};
    Engine::Color _doneFillColor{0.0f, 0.72f, 0.0f, 1.0f};
    Engine::Color _pendingFillColor{0.42f, 0.46f, 0.5f, 1.0f};
    Engine::Color _missedFillColor{0.878f, 0.188f, 0.247f, 1.0f};
    Engine::Color _bonusColor{1.0f, 0.796f, 0.0f, 1.0f};
    Engine::Color _bonusPendingColor{1.0f, 0.796f, 0.0f, 0.5f};
    Engine::Color _bonusMissedColor{0.49f, 0.557f, 0.608f, 1.0f};

    // Fills the row from the task; the texts give the bonus line its prefix.
    void Show(const TrialTask& task, bool withResult, const TrialTexts& texts);

    Engine::Color TextColorOf(const TrialTask& task, bool missed) const;
    Engine::Color FillColorOf(bool done, bool missed) const;
    Engine::Color StarColorOf(bool done, bool missed) const;
};

} // namespace CodeBase::Trials
