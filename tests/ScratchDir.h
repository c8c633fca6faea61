/*
 * Gives a test its own empty folder under the system's temporary directory and deletes it on
 * destruction.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder named after the running test, removed when it goes.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix) {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
        // Parameterized tests have slashes in their names, which would nest folders: "A/B.C/0"
        // becomes "A_B.C_0".
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test processes running side by side apart.
        dir_ = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchDir() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};
