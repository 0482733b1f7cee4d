/*
 * Makes an empty directory under the system's temporary folder, named after the running test and
 * process, and deletes it with the object. Create it inside a test, since its name comes from the
 * test that is currently running.
 */
#pragma once

// A data folder of its own for one test: files written under resource paths,
// removed again when the test ends.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <unistd.h>

namespace CodeBase::Testing {

class TempDataFolder {
public:
    TempDataFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name
            = std::string("skyport-") + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(::getpid());
        // Parameterized tests have slashes in their names, which would make nested folders:
        // "Sizes/LoadTest" becomes "Sizes_LoadTest".
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        _root = std::filesystem::temp_directory_path() / name;
        // Process ids get reused, so a folder left by an earlier run could otherwise add its files
        // to this test.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    ~TempDataFolder()
    {
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Root() const { return _root; }

    // Writes <root>/<file> ("StaticData/Shop/ShopStaticData.json").
    void Write(std::string_view file, std::string_view text) const
    {
        const std::filesystem::path path = _root / std::filesystem::path(std::string(file));
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

private:
    std::filesystem::path _root;
};

} // namespace CodeBase::Testing
