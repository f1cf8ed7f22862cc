// Test fixture for the emulated DOS machine: a temporary host tree whose
// subdirectories serve as drives, and a machine built from a table of
// environment variables instead of the process environment.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "host/dos_machine.h"
#include "tests/support/test_files.h"

class DosFixture : public ::testing::Test {
  protected:
    // Read-only directories a test makes here do not stop the clean-up.
    TempDir temp{"dos-test"};
    std::filesystem::path tree = temp.path();

    std::string host(const std::string& relative) const { return (tree / relative).string(); }

    void make_dir(const std::string& relative) const {
        std::filesystem::create_directories(tree / relative);
    }

    void make_file(const std::string& relative, const std::string& content = "x") const {
        std::filesystem::create_directories((tree / relative).parent_path());
        write_file(tree / relative, content);
    }

    std::string read_host(const std::string& relative) const { return read_file(tree / relative); }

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
