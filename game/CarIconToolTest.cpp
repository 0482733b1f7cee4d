// The car icon tool renders a visible car for every model and every extra
// body kit. Needs OpenGL (Mesa's software renderer under SDL's offscreen
// driver serves); skipped where no context can be made.
#include "game/CarIconTool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "core/AssetProvider.h"
#include "core/CarModelData.h"
#include "core/StaticDataService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "game/GameAssetLoaders.h"

namespace {

using CodeBase::Infrastructure::CarIconTool;

TEST(CarIconTool, EveryModelAndEveryExtraKitGetsAnIconWithTheCarInIt)
{
    const auto out = std::filesystem::temp_directory_path() / ("skyport-icons-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    Engine::LogCapture quiet;
    CarIconTool::Options options;
    options.dataDir = SKYPORT_DATA_DIR;
    options.outDir = out;
    options.size = 128;
    const int written = CarIconTool::Run(options);
    if (written < 0)
        GTEST_SKIP() << "no OpenGL 3.3 context";

    Engine::AssetDatabase database(SKYPORT_DATA_DIR);
    CodeBase::Infrastructure::GameAssetLoaders::Register(database);
    CodeBase::Infrastructure::AssetManagement::AssetProvider assets(database);
    CodeBase::Services::StaticData::StaticDataService staticData(assets);
    staticData.Load();
    std::vector<std::filesystem::path> expected;
    for (const auto* model : staticData.AllCarModels()) {
        const std::string name(ToString(model->CarModel));
        expected.push_back(out / "CarModels" / (name + ".png"));
        if (model->BodyKits.size() > 1) {
            for (const auto& kit : model->BodyKits) {
                if (kit.Id != 0)
                    expected.push_back(out / "BodyKit Render" / (name + "_" + std::to_string(kit.Id) + ".png"));
            }
        }
    }
    ASSERT_EQ(staticData.AllCarModels().size(), 43u);
    EXPECT_EQ(written, static_cast<int>(expected.size()));
    for (const auto& file : expected) {
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(std::filesystem::exists(file));
        auto image = Engine::Texture::Load(file);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->Width(), 128);
        // The car covers a fair part of the icon and stays inside it: the
        // corners are the transparent background.
        const auto& rgba = image->Pixels32();
        std::size_t covered = 0;
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            covered += rgba[i] > 0 ? 1 : 0;
        const double share = static_cast<double>(covered) / (rgba.size() / 4);
        EXPECT_GT(share, 0.12);
        EXPECT_LT(share, 0.8);
        EXPECT_EQ(rgba[3], 0);
        EXPECT_EQ(rgba[rgba.size() - 1], 0);
    }
    std::filesystem::remove_all(out);
}

} // namespace
