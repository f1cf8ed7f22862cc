// The snapshots of an installer's screen log (INSTALL_SCREEN_LOG), as tests
// read them back: each a "--- screen N ---" line, 25 rows of text (code page
// 437 shown as UTF-8) and 25 rows of 160 hexadecimal digits, the attribute
// byte of each cell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Screen {
    std::vector<std::string> rows;
    std::vector<std::string> attributes;

    // Row r (1..25) as logged; empty for a row that is missing.
    std::string text(int row) const;
    bool shows(std::string_view text) const;
    // The `count` cells from (column, row), both counted from 1, as UTF-8.
    std::string text_at(int column, int row, int count) const;
    // The attribute byte of the cell at (column, row); -1 when the log does
    // not hold it.
    int attribute(int column, int row) const;
};

// Splits a screen log into its snapshots, in order; a snapshot cut short
// keeps the rows it has.
std::vector<Screen> parse_screen_log(const std::string& log);

// The snapshots of a screen log file; none when it is missing.
std::vector<Screen> read_screen_log(const std::string& path);
