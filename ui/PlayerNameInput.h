#pragma once

#include "engine/base/Event.h"
#include "engine/prefs/PrefsFwd.h"
#include "engine/scene/Component.h"

namespace CodeBase::UI {

// The player's name on the home screen: the input field of its own object,
// filled with the stored name when it first runs; the name the player ends
// editing with is cleaned (no control characters, no markup brackets, at
// most the record's length), stored under "un" and flushed at once, and
// the field shows what was stored.
class PlayerNameInput : public Engine::Component {
public:
    // The store outlives the component. Without it a name is kept for the
    // run but not stored.
    void Construct(Engine::IPreferenceStore& preferences) { _preferences = &preferences; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override { _endEdit.Reset(); }

    void OnEndEdit(const std::string& text);

private:
    Engine::IPreferenceStore* _preferences = nullptr;
    Engine::Subscription _endEdit;
};

} // namespace CodeBase::UI
