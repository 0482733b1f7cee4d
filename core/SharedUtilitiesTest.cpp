// The spline and diagnostics-file helpers.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/DebugLogFile.h"
#include "core/SplineExtensions.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"

namespace {

using CodeBase::Extensions::DebugLogFile;
using CodeBase::Extensions::SplineExtensions;

TEST(SplineExtensions, TheLastPointIsInWorldSpaceAndAnEmptySplineGivesZero)
{
    Engine::World world;
    Engine::Object* object = world.CreateObject("Road");
    auto& spline = object->AddComponent<Engine::Spline>();
    EXPECT_EQ(SplineExtensions::GetLastPointPosition(spline), Engine::Vector3::Zero());

    // An offset object tells world space from local space: position (10, 0, 5) plus the last local
    // point (0, 2, 30) gives (10, 2, 35).
    object->GetTransform().SetPosition({10.0f, 0.0f, 5.0f});
    spline.SetPoints({Engine::SplinePoint({0.0f, 0.0f, 0.0f}), Engine::SplinePoint({0.0f, 2.0f, 30.0f})});
    const Engine::Vector3 last = SplineExtensions::GetLastPointPosition(spline);
    EXPECT_FLOAT_EQ(last.x, 10.0f);
    EXPECT_FLOAT_EQ(last.y, 2.0f);
    EXPECT_FLOAT_EQ(last.z, 35.0f);
}

TEST(DebugLogFile, GivesNoPathUnlessAFolderIsSetAndNeverOneOutsideIt)
{
    // The folder is static state shared by the whole process, so it is cleared first and again at
    // the end.
    DebugLogFile::SetFolder({});
    EXPECT_FALSE(DebugLogFile::PathFor("online.log"));

    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("skyport-debuglog-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    DebugLogFile::SetFolder(folder / "logs");
    const auto path = DebugLogFile::PathFor("online.log");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, folder / "logs" / "online.log");
    // The tree was removed above, so the folder can exist only because the helper created it.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "logs"));
    // Names that are empty, step out of the folder, hold a separator or colon, or contain a
    // control character must give no path.
    for (const char* bad : {"", ".", "..", "../prefs.json", "a/b.log", "a\\b.log", "c:x", "new\nline"})
        EXPECT_FALSE(DebugLogFile::PathFor(bad)) << bad;

    DebugLogFile::SetFolder({});
    std::filesystem::remove_all(folder);
}

} // namespace
