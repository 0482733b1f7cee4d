/*
 * Keeps a row of cube images in step with a trial's stage count and paints them as passed or open.
 * Show first adjusts the number of cubes, reusing those it has, and then repaints the whole row,
 * so it can be called again after each change.
 */
#include "trials/TrialProgressCubes.h"

#include <algorithm>
#include <stdexcept>

#include "core/IAssetProvider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/render/Sprite.h"

namespace CodeBase::Trials {

void TrialProgressCubes::Show(int passed, int total)
{
    if (!_assets)
        throw std::logic_error("TrialProgressCubes: Show before Construct");
    total = std::max(total, 0);
    // Going from 5 to 3 destroys the last two and keeps the first three. The handle may already be
    // empty, yet its entry is still removed.
    while (static_cast<int>(_cubes.size()) > total) {
        if (Engine::Image* cube = _cubes.back().Get())
            GetWorld().Destroy(cube->GetObject());
        _cubes.pop_back();
    }
    while (static_cast<int>(_cubes.size()) < total) {
        Engine::Object* object = _assets->Instantiate(_cubeTemplate, GetObject());
        auto* image = object ? object->GetComponent<Engine::Image>() : nullptr;
        if (!image)
            throw std::logic_error("TrialProgressCubes: the template " + _cubeTemplate + " has no Image");
        object->SetActive(true);
        _cubes.push_back(Engine::MakeHandle(image));
    }
    auto passedSprite = _assets->Load<Engine::Sprite>(_passed);
    auto openSprite = _assets->Load<Engine::Sprite>(_open);
    for (int i = 0; i < total; ++i) {
        Engine::Image* cube = _cubes[static_cast<std::size_t>(i)].Get();
        if (!cube)
            continue;
        const bool isPassed = i < passed;
        // A sprite that fails to load leaves the cube's picture as it is; the colour is still
        // applied.
        if (auto& sprite = isPassed ? passedSprite : openSprite)
            cube->SetSprite(sprite);
        cube->SetColor(isPassed ? _passedColor : _openColor);
    }
}

Engine::Image* TrialProgressCubes::CubeAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(_cubes.size()))
        return nullptr;
    return _cubes[static_cast<std::size_t>(index)].Get();
}

} // namespace CodeBase::Trials
