#pragma once

// Helpers for tests that drive a World: a template built by a function, and a
// component that writes its callbacks into a shared journal.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace Engine::Testing {

// A Template whose Build is a function, for tests that need instantiation
// without the JSON reader.
class FunctionTemplate final : public Template {
public:
    using BuildFunction = std::function<std::vector<Object*>(World&, Object* parent)>;
    FunctionTemplate(std::string path, BuildFunction build)
        : _path(std::move(path))
        , _build(std::move(build))
    {
    }
    const std::string& Path() const override { return _path; }
    std::vector<Object*> Build(World& world, Object* parent) const override { return _build(world, parent); }

private:
    std::string _path;
    BuildFunction _build;
};

// Lines such as "A.Awake" in the order the callbacks arrived.
using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label)
        : _journal(&journal)
        , _label(std::move(label))
    {
    }
    const std::string& Label() const { return _label; }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    // Runs inside Update, after the note.
    std::function<void(Recorder&)> onUpdate;

protected:
    void Note(const char* callback)
    {
        _journal->push_back(_label + "." + callback);
        if (std::string_view(callback) == "Update" && onUpdate)
            onUpdate(*this);
    }

private:
    Journal* _journal;
    std::string _label;
};

// Journal lines that start with prefix, in order.
inline Journal Only(const Journal& journal, std::string_view prefix)
{
    Journal result;
    for (const std::string& line : journal) {
        if (line.starts_with(prefix))
            result.push_back(line);
    }
    return result;
}

} // namespace Engine::Testing
