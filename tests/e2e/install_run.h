// Runs the installer of the build's install disk the way a user would, on a
// fresh emulated machine whose drives are temporary directories, with keys
// and screen log from the environment, and reads back what it showed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/logged_screen.h"
#include "tests/support/shell_command.h"
#include "tests/support/test_files.h"

struct InstallRun {
    int status = -1;     // exit status (128 + N when signal N ended it)
    std::string errors;  // standard error
    std::vector<Screen> screens;

    // Index of the first screen showing `text` at or after `from`; -1 if none.
    int find(std::string_view text, int from = 0) const;
};

// A machine with an empty drive C in a temporary directory (removed with
// the machine), the build's install disk as drive A and as the directory
// the installer starts in, and COMSPEC on drive C, so C is the boot drive.
class Machine {
  public:
    Machine();

    bool ready() const { return ready_; }
    const std::string& root() const { return root_.path(); }
    std::string drive_c() const { return root_.file("c"); }

    // Runs the installer with `keys` (in INSTALL_KEYS notation) and extra
    // VAR=value settings; nothing else of the test's environment reaches it.
    InstallRun install(const std::string& keys,
                       const std::vector<std::string>& settings = {}) const;

  private:
    TempDir root_{"e2e"};
    bool ready_ = false;
};

// The directory the build assembles the install disk in.
std::string disk_directory();

// The ten files the carried script copies, as named on the disk.
const std::vector<std::string>& disk_files();
