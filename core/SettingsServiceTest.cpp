/*
 * Runs the settings service over the real save service and an in-memory preference store, so the
 * tests can plant stored JSON and inspect what a save wrote. They cover the defaults, a stored
 * preset and the order of storing and announcing.
 */
#include "core/SettingsService.h"

#include <gtest/gtest.h>

#include "core/EngineLogService.h"
#include "core/SaveLoadService.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace CodeBase::Services::Settings {
namespace {

using namespace CodeBase::Data;

class SettingsServiceTest : public ::testing::Test {
protected:
    // Members are built in this order and each later one refers to earlier ones, so the order must
    // stay.
    Logging::EngineLogService log;
    Engine::MemoryPreferenceStore prefs;
    SaveLoad::SaveLoadService saveLoad{log, prefs};
    SettingsService service{saveLoad};
};

TEST_F(SettingsServiceTest, EmptyStoreGivesTheDefaultPreset)
{
    service.Load();
    const CameraSettings& preset = service.Settings().CurrentCameraPreset();
    EXPECT_EQ(preset, (CameraSettings{CameraPresetType::Default, 22.0f, 26.0f, 0.442f, 92.0f}));
    EXPECT_EQ(preset.ToString(), "Height: 22, Distance: 26, Angle: 0.442, FOV: 92");
    EXPECT_EQ(
        service.Settings().CameraPresets.Preset2, (CameraSettings{CameraPresetType::Preset2, 2.0f, 2.0f, 3.0f, 2.0f}));
}

TEST_F(SettingsServiceTest, StoredActivePresetIsUsed)
{
    // Type 2 selects Preset2, and only that preset is stored, so the values read back can't come
    // from the defaults.
    prefs.SetString("settings",
        R"({"_activeCameraPresetType":2,"CameraPresets":{"Preset2":{"Type":2,"Height":9.5,"Distance":30,"Angle":0.5,"Fov":70}}})");
    service.Load();
    EXPECT_EQ(service.Settings().CurrentCameraPreset(),
        (CameraSettings{CameraPresetType::Preset2, 9.5f, 30.0f, 0.5f, 70.0f}));
}

TEST_F(SettingsServiceTest, SaveStoresThenAnnouncesOnce)
{
    service.Load();
    service.Settings().CameraPresets.Default.Fov = 80.0f;
    std::vector<std::string> storedWhenAnnounced;
    // The handler copies the store's content at the moment of the announcement; if Save announced
    // first, the copy would lack the new Fov of 80.
    auto subscription
        = service.CameraSettingsChanged.Subscribe([&] { storedWhenAnnounced.push_back(prefs.GetString("settings")); });

    service.Save();

    ASSERT_EQ(storedWhenAnnounced.size(), 1u);
    EXPECT_NE(storedWhenAnnounced[0].find(R"("Fov":80.0)"), std::string::npos);
    EXPECT_EQ(prefs.FlushCount(), 1);
}

} // namespace
} // namespace CodeBase::Services::Settings
