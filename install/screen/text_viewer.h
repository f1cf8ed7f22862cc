// The text viewer: a full-screen pager for plain text files, 24 lines a page
// with a status row, a case-sensitive search that walks the file page by
// page and marks the first hit of each line, and printing of the whole file
// to a printer or serial port. It keeps no lines in memory: every page,
// search and print reads the file again from its start.
//
// Also the reader of DOS text files that the viewer and the file modifier
// share: lines end with LF or CR LF, a Ctrl-Z (1Ah) ends the text, and a line
// longer than 255 characters keeps its first 255.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos_files.h"

// ---- Reading DOS text files ----

inline constexpr std::size_t text_line_limit = 255;

struct DosTextReader {
    DosFile file;
    std::vector<char> buffer;
    std::size_t position = 0;
    std::size_t filled = 0;
    std::int64_t buffer_start = 0;  // file offset of buffer[0]
    bool ended = false;             // end of the data, a Ctrl-Z, or a read error
    int read_error = 0;             // the DOS code of a failed read, 0 when none failed
};

// Opens a DOS path read-only. Returns the DOS code of the open (0 = opened).
int open_text_reader(const std::string& dos_path, DosTextReader& reader);

// Reads the next line without its line end. Returns false, with `line`
// empty, when no line is left. A read error counts as the end of the text
// and is kept in read_error.
bool read_text_line(DosTextReader& reader, std::string& line);

// True when no line is left.
bool text_reader_at_end(DosTextReader& reader);

// The file offset of the next line to be read, and a return to such an
// offset (false when the seek fails; the reader is then at its end).
std::int64_t text_reader_offset(const DosTextReader& reader);
bool seek_text_reader(DosTextReader& reader, std::int64_t offset);

// Closes the file; errors are ignored.
void close_text_reader(DosTextReader& reader);

// ---- The viewer ----

// What the viewer takes from the engine: its colours, its seven lines of the
// message table and the error dialog.
struct ViewerSettings {
    std::uint8_t text_fg = 7;
    std::uint8_t text_bg = 0;
    std::uint8_t status_fg = 0;
    std::uint8_t status_bg = 7;
    // Entries 0..6: the four status lines (one page; first, last, other
    // page), the printer prompt, the search prompt, the search wait line.
    std::array<std::string, 7> messages;
    // error_dialog(code, text) of the engine; returns the answer
    // (dialog_answers.h).
    std::function<int(int code, std::string_view text)> error_dialog;
};

inline constexpr int viewer_rows = 24;   // text rows of a page
inline constexpr int viewer_width = 80;  // characters of a shown line

enum class ViewerLineMode { line, status, printer_prompt, search_prompt, search_wait };

// Draws one row. Line mode writes `text` (80 characters) on row 1..24 in the
// text colours; the other modes write row 25 in the status colours: the
// status line with the page counter, the printer prompt, the search prompt
// (which also sets up the input field), or the search wait line.
void show_viewer_line(const ViewerSettings& settings, int row, int page, int page_count,
                      std::string_view text, ViewerLineMode mode);

// The page counter as written on row 25: page, "/", count, and one more
// space unless both numbers are above 9.
std::string page_counter_text(int page, int page_count);

// The column at which the counter starts: 75, or further left for a counter
// of more than five characters (100 pages or more), so that it always ends
// at column 79 at the latest and never touches the last cell of the screen.
int page_counter_column(std::string_view counter);

// A status message centred as the status row shows it.
std::string centred_status(std::string_view message);

// Pages of a file with line_count lines: ceiling(line_count / 24), 1 for an
// empty file.
int viewer_page_count(long line_count);

// A line as it is shown and searched: its first 80 characters, padded with
// spaces to exactly 80.
std::string viewer_display_line(std::string_view line);

// Column (from 1) of the first occurrence of `pattern` in the shown line,
// comparing characters exactly; 0 when there is none or the pattern is empty.
int viewer_find(std::string_view display_line, std::string_view pattern);

// Runs the viewer on a DOS path until ESC. When the file cannot be opened,
// the error dialog (code 2, the name and extension) is shown; a retry
// answer tries again, any other returns without drawing anything.
// Files of any length can be viewed: pages are counted without the 127-page
// limit of an 8-bit counter.
void view_file(const std::string& path, const ViewerSettings& settings);
