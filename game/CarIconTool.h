#pragma once

#include <filesystem>

namespace CodeBase::Infrastructure {

// The developer tool that renders the shop's car icons: every catalogue
// model lined up as its garage display model, one PNG of each model and one
// of each body kit of the models that have several, written through the
// renderer's screenshot. Needs an OpenGL 3.3 context (SDL's offscreen
// driver serves on machines without a display).
//
// Files: <out>/CarModels/<Model>.png and <out>/BodyKit Render/<Model>_<kit>.png,
// transparent around the car.
class CarIconTool {
public:
    struct Options {
        std::filesystem::path dataDir; // the game's data folder
        std::filesystem::path outDir; // created when missing
        int size = 512; // pixels, square
        bool bodyKits = true; // also the body-kit icons
    };
    // Icons written; -1 when no renderer could be made or content is missing.
    static int Run(const Options& options);
};

} // namespace CodeBase::Infrastructure
