#pragma once

#include <string>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"

namespace CodeBase::Trials {

// A trial's stages as a row of cubes: passed ones filled, open ones hollow.
// The cubes are made from the cube template under this object (its layout
// lines them up). Call Construct once before Show.
class TrialProgressCubes final : public Engine::Component {
public:
    std::string _cubeTemplate = "UI/Screen/TrialProgressCube";
    std::string _passed = "UI/Sprites/CubePassed";
    std::string _open = "UI/Sprites/CubeOpen";
    Engine::Color _passedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _openColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Construct(Infrastructure::AssetManagement::IAssetProvider& assets) { _assets = &assets; }

    // `total` cubes (kept, made or removed as needed), the first `passed` filled.
    void Show(int passed, int total);
    // The cube at index; null outside the cubes shown.
    Engine::Image* CubeAt(int index) const;
    int Count() const { return static_cast<int>(_cubes.size()); }

private:
    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
    std::vector<Engine::Handle<Engine::Image>> _cubes;
};

} // namespace CodeBase::Trials
