// Reading screen logs back: the text rows hold UTF-8, so cells are found by
// their first bytes.
#include "tests/support/logged_screen.h"

#include <sstream>

#include "tests/support/test_files.h"

namespace {

// Byte offsets of the cells of a UTF-8 row: every byte but a continuation
// byte starts a cell.
std::vector<std::size_t> cell_starts(const std::string& row) {
    std::vector<std::size_t> starts;
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them alone.
    // The bytes 61 C3 A9 62 give the starts 0, 1 and 3: three cells in four bytes.
    for (std::size_t i = 0; i < row.size(); ++i)
        if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

}  // namespace

std::string Screen::text(int row) const {
    return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : std::string();
}

// Rows are searched one at a time, so a text that runs on into the next row is not found.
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
    // The end is the start of the cell after the last one wanted, or the end of the row when fewer
    // cells remain. With starts 0, 1, 3 in a row of four bytes, column 2 and count 1 give bytes 1
    // to 3, the whole two-byte character.
    const std::size_t end = last < starts.size() ? starts[last] : line.size();
    return line.substr(starts[first], end - starts[first]);
}

int Screen::attribute(int column, int row) const {
    if (row < 1 || row > static_cast<int>(attributes.size()) || column < 1 || column > 80)
        return -1;
    const std::string& hex = attributes[row - 1];
    // Each cell takes two digits: column 3 reads digits 4 and 5 counted from 0, and column 80
    // needs all 160.
    if (hex.size() < static_cast<std::size_t>(column) * 2) return -1;
    return std::stoi(hex.substr((column - 1) * 2, 2), nullptr, 16);
}

std::vector<Screen> parse_screen_log(const std::string& log) {
    std::vector<Screen> screens;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match only at the start of the line. Lines
        // outside a snapshot are passed over.
        if (line.rfind("--- screen ", 0) != 0) continue;
        Screen screen;
        // The count is tested before getline, so no 26th line is consumed and the attribute rows
        // start where they should.
        for (int i = 0; i < 25 && std::getline(in, line); ++i) screen.rows.push_back(line);
        for (int i = 0; i < 25 && std::getline(in, line); ++i) screen.attributes.push_back(line);
        screens.push_back(std::move(screen));
    }
    return screens;
}

std::vector<Screen> read_screen_log(const std::string& path) {
    return parse_screen_log(read_file(path));
}
