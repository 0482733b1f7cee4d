#pragma once

#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace CodeBase::Logic::Track {

// A gate that shuts behind the field: open (its trigger on, the border
// hidden) until the first collider leaves the trigger on the +z side, then
// 0.85 s of game time later this object goes inactive and the border shows.
// Leaving on the -z side changes nothing. It never reopens.
class AutoCloseBorder : public Engine::Component {
public:
    static constexpr float CloseDelay = 0.85f; // seconds of game time

    explicit AutoCloseBorder(Engine::Object* border = nullptr)
        : _border(Engine::MakeHandle(border))
    {
    }

    bool IsClosing() const { return _closing; }

    void Start() override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void Close();

    Engine::Handle<Engine::Object> _border;
    bool _closing = false;
    Engine::RoutineRunner _routines{*this};
};

} // namespace CodeBase::Logic::Track
