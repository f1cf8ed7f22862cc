// Test helper for everyone who tests script steps: assembles a script text,
// makes an installer program that carries it (a patched copy of bin/install)
// and runs it headless as a child process, with the keys, environment and
// drives a test gives, returning its exit status, standard error and the
// screens it logged.
//
//   TempDir drive_c;
//   ScriptRunOptions options;
//   options.keys = "y<Enter>";
//   options.env = {{"INSTALL_DRIVE_C", drive_c.path()}};
//   ScriptRunResult run = run_script_text("TEXT 1, 1, 7, 0, \"hi\"\nWAITKEY 'Y', 0, 0, 0\nEND\n",
//   options); EXPECT_EQ(run.exit_status, 0); EXPECT_EQ(run.last_screen().text(1).substr(0, 2),
//   "hi");
//
// Scripts are written in the language of docs/script-language.md: inside a
// string a backslash is written \\ (in a C++ literal "C:\\\\QORM"), a byte
// as \xHH. For tests that run in-process (no quit, fault or restart), see
// engine_fixture.h. Link the test with install_engine and script_assembler
// (the engine tests' binary does); bin/install must be built (the binary
// depends on it).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "install/engine/script_image.h"
#include "tests/support/logged_screen.h"
#include "tests/support/test_files.h"

struct ScriptRunOptions {
    std::string keys;  // INSTALL_KEYS: key notation of the headless backend
    // Extra environment, e.g. {"INSTALL_DRIVE_C", dir}, {"COMSPEC", "D:\\COMMAND.COM"}.
    // Unless given here, C: is mounted at a fresh temporary directory and
    // COMSPEC is not set, so that no run touches the user's files.
    std::vector<std::pair<std::string, std::string>> env;
    std::vector<std::string> args;  // command-line parameters of install
    std::string working_directory;  // default: the directory of the program copy (drive A:)
    int timeout_seconds = 30;       // the child is killed after this (exit_status -2)
};

struct ScriptRunResult {
    int exit_status = -1;  // exit status; 128 + n when killed by signal n; -1 not run, -2 timed out
    std::string errors;    // assembly errors when the script did not assemble (then not run)
    std::string stderr_text;  // what the program wrote to standard error
    std::string stdout_text;
    std::string screen_log;       // the INSTALL_SCREEN_LOG file, as written
    std::vector<Screen> screens;  // parsed from screen_log, in order
    // The last snapshot (taken at the end of the run); an empty one when none.
    const Screen& last_screen() const;
};

// Assembles `source` and runs it (see above).
ScriptRunResult run_script_text(const std::string& source, const ScriptRunOptions& options = {});

// Runs a program carrying `image`.
ScriptRunResult run_script_image(const ScriptImage& image, const ScriptRunOptions& options = {});
