#pragma once

#include <string>

namespace CodeBase::StaticData {

// Templates of the track-editing tools, by resource path; the running game
// does not read them.
struct LevelEditorPrefabs {
    std::string PortEdge;
    std::string PortEdgeCorner;
    std::string RedSideLine;
};

} // namespace CodeBase::StaticData
