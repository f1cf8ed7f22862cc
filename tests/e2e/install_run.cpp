// Running the install disk's program headless and reading its screen log.
#include "tests/e2e/install_run.h"

#include <filesystem>

namespace fs = std::filesystem;

int InstallRun::find(std::string_view text, int from) const {
    // A negative `from` starts at screen 0, so passing on the -1 of a failed search looks through
    // the whole log again; a `from` past the end gives -1.
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(screens.size()); ++i)
        if (screens[i].shows(text)) return i;
    return -1;
}

Machine::Machine() {
    std::error_code failed;
    // create_directory returns false without an error when the directory already exists, so ready
    // means that drive C was newly made here.
    ready_ = fs::create_directory(drive_c(), failed) && !failed;
}

InstallRun Machine::install(const std::string& keys,
                            const std::vector<std::string>& settings) const {
    InstallRun result;
    const std::string log = root_.file("screens.log");
    const std::string errors = root_.file("errors.txt");
    std::error_code ignored;
    // A second install on the same machine would otherwise read the earlier run's screens if it
    // ended before writing its own log.
    fs::remove(log, ignored);
    std::string command = "cd " + shell_quoted(disk_directory()) + " && env -i" +
                          " INSTALL_DRIVE_A=" + shell_quoted(disk_directory()) +
                          " INSTALL_DRIVE_C=" + shell_quoted(drive_c()) +
                          " COMSPEC=" + shell_quoted("C:\\COMMAND.COM") +
                          " INSTALL_KEYS=" + shell_quoted(keys) +
                          " INSTALL_SCREEN_LOG=" + shell_quoted(log);
    // Settings come after the fixed variables, and env lets the last assignment win, so a test can
    // replace COMSPEC, for example.
    for (const std::string& setting : settings) command += " " + shell_quoted(setting);
    command += " ./install </dev/null >/dev/null 2>" + shell_quoted(errors);
    result.status = run_command(command).status;
    result.errors = read_file(errors);
    result.screens = read_screen_log(log);
    return result;
}

std::string disk_directory() {
    return std::string(PROJECT_BINARY_DIR) + "/dist";
}

const std::vector<std::string>& disk_files() {
    static const std::vector<std::string> files = {
        "history.txt",  "license.txt",  "packing.lst", "read_me.1st", "res_word.txt",
        "sitelice.txt", "warranty.txt", "win_res.txt", "qorm32.exe",  "qorm32.txt"};
    return files;
}
