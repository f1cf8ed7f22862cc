// In-process fixture for tests of the interpreter and its steps: runs an
// assembled script text with a headless keyboard, on a fresh screen, engine
// state and emulated DOS machine whose drive C: is a temporary directory
// (also the current directory). Steps that end the program (quit, faults,
// restarts) are tested through script_runner.h instead.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/headless_backend.h"
#include "tests/install/engine/script_runner.h"

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Assembles `source`, resets engine, screen and keyboard, gives the
    // keyboard `keys` (key notation) and runs the script to its end. Fails
    // the test (returning false) when the script does not assemble.
    ::testing::AssertionResult run(const std::string& source, const std::string& keys = "");

    // Screen row r (1..25) as its 80 character bytes.
    static std::string row_text(int row);
    // Characters from (column, row) on, `length` of them.
    static std::string text_at(int column, int row, int length);

    std::unique_ptr<TempDir> drive_c;

  private:
    std::unique_ptr<host::HeadlessBackend> backend_;
};
