#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/atomic_file.h"

namespace sprinkle::tools::testing {

// A fresh folder per test and label, named after them, removed afterwards.
class TempFolder {
public:
    explicit TempFolder(const std::string& label = "tmp") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps a sanitizer run and a plain run of the same test apart.
        path_ = std::filesystem::temp_directory_path() / "sprinkle_tools_tests" /
                (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid())) /
                label;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        std::filesystem::remove(path_.parent_path(), ignored);  // only once the test's last folder is gone
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

inline std::filesystem::path fixture(const std::string& relative) {
    return std::filesystem::path(SPRINKLE_TOOLS_FIXTURES) / relative;
}

inline std::string read_file(const std::filesystem::path& file) {
    return read_text_file(file);
}

}  // namespace sprinkle::tools::testing
