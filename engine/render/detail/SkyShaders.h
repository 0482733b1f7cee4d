#pragma once

#include "engine/render/Shader.h"

#include <memory>
#include <vector>

namespace Engine::detail {

// The built-in shaders of sky scenery (see Shader.h for what each reads).
// Kept apart from the common program because each has a vertex stage of its
// own: billboards, a dome at the far plane.
std::vector<std::shared_ptr<Shader>> MakeSkyShaders();

} // namespace Engine::detail
