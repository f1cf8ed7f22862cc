// Running the install disk's program headless and reading its screen log.
#include "tests/e2e/install_run.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Byte offsets of the cells of a UTF-8 row: every byte but a continuation
// byte starts a cell.
std::vector<std::size_t> cell_starts(const std::string& row) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < row.size(); ++i)
        if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

}  // namespace

std::vector<Screen> read_screen_log(const std::string& path) {
    std::vector<Screen> screens;
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Each snapshot: a "--- screen N ---" line, 25 text rows, 25 attribute rows.
    for (std::size_t at = 0; at + 51 <= lines.size(); at += 51) {
        if (lines[at].rfind("--- screen ", 0) != 0) break;
        Screen screen;
        screen.rows.assign(lines.begin() + at + 1, lines.begin() + at + 26);
        screen.attributes.assign(lines.begin() + at + 26, lines.begin() + at + 51);
        screens.push_back(std::move(screen));
    }
    return screens;
}

bool Screen::shows(std::string_view text) const {
    for (const std::string& row : rows)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

std::string Screen::text_at(int column, int row, int count) const {
    if (row < 1 || row > static_cast<int>(rows.size()) || column < 1 || count < 0) return {};
    const std::string& line = rows[row - 1];
    const std::vector<std::size_t> starts = cell_starts(line);
    const std::size_t first = column - 1;
    if (first >= starts.size()) return {};
    const std::size_t last = first + count;
    const std::size_t end = last < starts.size() ? starts[last] : line.size();
    return line.substr(starts[first], end - starts[first]);
}

int Screen::attribute(int column, int row) const {
    if (row < 1 || row > static_cast<int>(attributes.size()) || column < 1 || column > 80)
        return -1;
    const std::string& hex = attributes[row - 1];
    if (hex.size() < static_cast<std::size_t>(column) * 2) return -1;
    return std::stoi(hex.substr((column - 1) * 2, 2), nullptr, 16);
}

int InstallRun::find(std::string_view text, int from) const {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(screens.size()); ++i)
        if (screens[i].shows(text)) return i;
    return -1;
}

Machine::Machine() {
    std::error_code failed;
    ready_ = fs::create_directory(drive_c(), failed) && !failed;
}

InstallRun Machine::install(const std::string& keys,
                            const std::vector<std::string>& settings) const {
    InstallRun result;
    const std::string log = root_.file("screens.log");
    const std::string errors = root_.file("errors.txt");
    std::error_code ignored;
    fs::remove(log, ignored);
    std::string command = "cd " + shell_quoted(disk_directory()) + " && env -i" +
                          " INSTALL_DRIVE_A=" + shell_quoted(disk_directory()) +
                          " INSTALL_DRIVE_C=" + shell_quoted(drive_c()) +
                          " COMSPEC=" + shell_quoted("C:\\COMMAND.COM") +
                          " INSTALL_KEYS=" + shell_quoted(keys) +
                          " INSTALL_SCREEN_LOG=" + shell_quoted(log);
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
