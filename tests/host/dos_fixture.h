// Test fixture for the emulated DOS machine: a temporary host tree whose
// subdirectories serve as drives, and a machine built from a table of
// environment variables instead of the process environment.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "host/dos_machine.h"

class DosFixture : public ::testing::Test {
protected:
    std::filesystem::path tree;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dos-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        tree = std::filesystem::canonical(pattern);
    }

    void TearDown() override {
        std::error_code ec;
        // Read-only directories made by a test must not stop the clean-up.
        for (auto& entry : std::filesystem::recursive_directory_iterator(tree, ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(tree, ec);
    }

    std::string host(const std::string& relative) const { return (tree / relative).string(); }

    void make_dir(const std::string& relative) const {
        std::filesystem::create_directories(tree / relative);
    }

    void make_file(const std::string& relative, const std::string& content = "x") const {
        std::filesystem::create_directories((tree / relative).parent_path());
        std::ofstream(tree / relative, std::ios::binary) << content;
    }

    std::string read_host(const std::string& relative) const {
        std::ifstream in(tree / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Builds the machine from `env` as the program would see it, started
    // from host directory `cwd` (relative to the tree) with A: at "a".
    DosConfig configure(std::map<std::string, std::string> env, const std::string& cwd = "") {
        EnvironmentLookup lookup = [env](const std::string& name) -> std::optional<std::string> {
            auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        };
        make_dir("a");
        DosConfig config = dos_config_from_environment(lookup, host("a"), host(cwd));
        dos_machine_reset(config);
        return config;
    }

    // The usual machine of a test: A: at a, C: at c, D: at d, started in the
    // tree's top (which no drive holds, so A:\ is current).
    void standard_machine() {
        make_dir("c");
        make_dir("d");
        configure({{"INSTALL_DRIVE_C", host("c")}, {"INSTALL_DRIVE_D", host("d")}});
    }
};
