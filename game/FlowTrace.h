#pragma once

#include <string_view>

namespace CodeBase::Infrastructure {

// The game-flow lines that --trace prints: "state: <State>" whenever a game
// state is entered (scene loads write "scene: <Scene>" the same way). They
// go to the engine log under SceneLoader::TraceTag.
class FlowTrace {
public:
    static void Entered(std::string_view stateName);
};

} // namespace CodeBase::Infrastructure
