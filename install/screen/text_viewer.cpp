// The text viewer and the DOS text file reader.
#include "install/screen/text_viewer.h"

#include "host/console_writer.h"
#include "host/dos_errors.h"
#include "host/dos_path.h"
#include "host/keyboard.h"
#include "host/upper_case.h"
#include "install/screen/dialog_answers.h"
#include "install/screen/line_input.h"
#include "install/screen/printer_device.h"
#include "install/screen/screen_layer.h"

// ---- Reading DOS text files ----

namespace {

constexpr std::size_t reader_buffer_size = 4096;
constexpr char ctrl_z = 0x1A;

// Refills the buffer when it is used up; false at the end of the data.
bool fill_reader(DosTextReader& reader) {
    if (reader.ended) return false;
    if (reader.position < reader.filled) return true;
    std::size_t got = 0;
    const int code = dos_read(reader.file, reader.buffer.data(), reader.buffer.size(), got);
    reader.buffer_start += static_cast<std::int64_t>(reader.filled);
    reader.position = 0;
    reader.filled = got;
    if (code != dos_ok || got == 0) {
        reader.ended = true;
        reader.read_error = code;
        reader.filled = 0;
        return false;
    }
    return true;
}

}  // namespace

int open_text_reader(const std::string& dos_path, DosTextReader& reader) {
    reader = DosTextReader{};
    reader.buffer.resize(reader_buffer_size);
    return dos_open(dos_path, DosAccess::read_only, reader.file);
}

bool text_reader_at_end(DosTextReader& reader) {
    if (!fill_reader(reader)) return true;
    if (reader.buffer[reader.position] == ctrl_z) {
        reader.ended = true;
        return true;
    }
    return false;
}

bool read_text_line(DosTextReader& reader, std::string& line) {
    line.clear();
    if (text_reader_at_end(reader)) return false;
    // One character more than the limit is kept, so that the CR of a CR LF
    // right after 255 characters can still be told from text.
    std::size_t length = 0;
    bool kept_cr = false;
    while (fill_reader(reader)) {
        const char ch = reader.buffer[reader.position];
        if (ch == ctrl_z) {
            reader.ended = true;
            break;
        }
        ++reader.position;
        if (ch == '\n') break;
        ++length;
        kept_cr = false;
        if (line.size() <= text_line_limit) {
            line.push_back(ch);
            kept_cr = ch == '\r';
        }
    }
    if (kept_cr && length == line.size()) line.pop_back();
    if (line.size() > text_line_limit) line.resize(text_line_limit);
    return true;
}

std::int64_t text_reader_offset(const DosTextReader& reader) {
    return reader.buffer_start + static_cast<std::int64_t>(reader.position);
}

bool seek_text_reader(DosTextReader& reader, std::int64_t offset) {
    std::int64_t at = 0;
    reader.position = 0;
    reader.filled = 0;
    reader.buffer_start = offset;
    reader.ended = false;
    if (dos_seek(reader.file, offset, DosSeek::from_start, at) != dos_ok || at != offset) {
        reader.ended = true;
        return false;
    }
    return true;
}

void close_text_reader(DosTextReader& reader) {
    if (reader.file.is_open()) dos_close(reader.file);
    reader.ended = true;
}

// ---- The viewer ----

namespace {

constexpr std::uint8_t key_page_down[] = {80, 81, 50, 51};  // Down, PgDn; P, Q, 2, 3
constexpr std::uint8_t key_page_up[] = {72, 73, 56, 57};    // Up, PgUp; H, I, 8, 9
constexpr std::uint8_t key_print = 66;                      // F8; B
constexpr std::uint8_t key_search = 62;                     // F4; >
constexpr std::uint8_t form_feed = 12;

bool is_one_of(std::uint8_t key, const std::uint8_t (&keys)[4]) {
    for (std::uint8_t k : keys) {
        if (k == key) return true;
    }
    return false;
}

// The dialog's answer; without a dialog every question is answered "quit".
int ask(const ViewerSettings& settings, int code, std::string_view text) {
    return settings.error_dialog ? settings.error_dialog(code, text) : answer_quit;
}

void write_blank_status_row() {
    host::console_goto(1, 25);
    host::console_write(std::string(79, ' '));
}

const std::string& status_message(const ViewerSettings& settings, int page, int page_count) {
    if (page_count == 1) return settings.messages[0];
    if (page == 1) return settings.messages[1];
    if (page == page_count) return settings.messages[2];
    return settings.messages[3];
}

struct ViewerRun {
    const ViewerSettings& settings;
    const std::string& path;
    int page_count = 1;
    int page = 1;
    long lines_shown = 0;
    // Where each page starts in the file, found while the lines are counted,
    // so that showing a page far down a long file does not read every line
    // before it again.
    std::vector<std::int64_t> page_offsets;
};

// Opens the viewed file again at its start. The file opened at the start of
// the run; should it vanish meanwhile, the pages come out empty.
void reopen(const ViewerRun& run, DosTextReader& reader) {
    if (open_text_reader(run.path, reader) != dos_ok) reader.ended = true;
}

void show_page(ViewerRun& run) {
    DosTextReader reader;
    reopen(run, reader);
    std::string line;
    const long start_page = run.lines_shown / viewer_rows;
    long skipped = 0;
    if (run.lines_shown % viewer_rows == 0 && start_page > 0 &&
        start_page < static_cast<long>(run.page_offsets.size()) &&
        seek_text_reader(reader, run.page_offsets[start_page])) {
        skipped = run.lines_shown;
    }
    for (; skipped < run.lines_shown && read_text_line(reader, line); ++skipped) {
    }
    for (int row = 1; row <= viewer_rows; ++row) {
        if (!read_text_line(reader, line)) line.clear();
        show_viewer_line(run.settings, row, run.page, run.page_count, viewer_display_line(line),
                         ViewerLineMode::line);
        ++run.lines_shown;
    }
    close_text_reader(reader);
    show_viewer_line(run.settings, 25, run.page, run.page_count, {}, ViewerLineMode::status);
}

void print_file(const ViewerRun& run) {
    static constexpr const char* devices[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};
    show_viewer_line(run.settings, 25, run.page, run.page_count, {},
                     ViewerLineMode::printer_prompt);
    const std::uint8_t key = upper_case(host::read_key_byte());
    if (key < 'A' || key > 'E') return;

    PrinterDevice device;
    if (!open_printer_device(devices[key - 'A'], device)) {
        ask(run.settings, dos_device_write_fault, {});
        return;
    }
    DosTextReader reader;
    reopen(run, reader);
    std::string line;
    bool cancelled = false;
    while (!cancelled && read_text_line(reader, line)) {
        if (!write_printer_line(device, line)) {
            cancelled = ask(run.settings, dos_device_write_fault, {}) == answer_quit;
        }
    }
    close_text_reader(reader);
    const bool fed = write_printer_line(device, std::string(1, static_cast<char>(form_feed)));
    const bool closed = close_printer_device(device);
    // A command that refused the job must not pass for a finished print.
    if (!cancelled && !(fed && closed)) ask(run.settings, dos_device_write_fault, {});
}

void search_file(const ViewerRun& run) {
    show_viewer_line(run.settings, 25, run.page, run.page_count, {}, ViewerLineMode::search_prompt);
    line_input();
    std::string pattern = input_field.text;
    while (!pattern.empty() && pattern.back() == ' ') pattern.pop_back();

    DosTextReader reader;
    reopen(run, reader);
    std::string line;
    bool stopped = false;
    while (!stopped && !text_reader_at_end(reader)) {
        bool hits = false;
        for (int row = 1; row <= viewer_rows; ++row) {
            if (!read_text_line(reader, line)) line.clear();
            const std::string shown = viewer_display_line(line);
            show_viewer_line(run.settings, row, run.page, run.page_count, shown,
                             ViewerLineMode::line);
            const int column = viewer_find(shown, pattern);
            if (column > 0) {
                hits = true;
                set_colours(run.settings.status_fg, run.settings.status_bg);
                host::console_goto(column, row);
                host::console_write(std::string_view(shown).substr(column - 1, pattern.size()));
            }
        }
        if (hits) {
            show_viewer_line(run.settings, 25, run.page, run.page_count, {},
                             ViewerLineMode::search_wait);
            if (host::read_key_byte() == host::key_escape) stopped = true;
            set_colours(run.settings.status_fg, run.settings.status_bg);
        }
        write_blank_status_row();
    }
    close_text_reader(reader);
}

}  // namespace

std::string page_counter_text(int page, int page_count) {
    std::string counter = std::to_string(page) + "/" + std::to_string(page_count);
    if (!(page > 9 && page_count > 9)) counter += ' ';
    return counter;
}

int page_counter_column(std::string_view counter) {
    const int length = static_cast<int>(counter.size());
    return length <= 5 ? 75 : 80 - length;
}

std::string centred_status(std::string_view message) {
    const int k = centre_offset(79, message);
    std::string row;
    if (k - 4 > 0) row.append(static_cast<std::size_t>(k - 4), ' ');
    row.append(message);
    row.append(static_cast<std::size_t>(k), ' ');
    row.append(4, ' ');
    return row;
}

void show_viewer_line(const ViewerSettings& settings, int row, int page, int page_count,
                      std::string_view text, ViewerLineMode mode) {
    host::console_goto(1, row);
    set_colours(settings.status_fg, settings.status_bg);
    switch (mode) {
        case ViewerLineMode::line:
            set_colours(settings.text_fg, settings.text_bg);
            host::console_write(text);
            break;
        case ViewerLineMode::status: {
            write_blank_status_row();
            host::console_goto(1, 25);
            host::console_write(centred_status(status_message(settings, page, page_count)));
            const std::string counter = page_counter_text(page, page_count);
            host::console_goto(page_counter_column(counter), 25);
            host::console_write(counter);
            break;
        }
        case ViewerLineMode::printer_prompt:
            write_blank_status_row();
            host::console_goto(1, 25);
            host::console_write(centred_status(settings.messages[4]));
            break;
        case ViewerLineMode::search_prompt: {
            write_blank_status_row();
            std::string prompt;
            std::size_t dashes = 0;
            for (char ch : settings.messages[5]) {
                if (ch == '-') {
                    ++dashes;
                } else {
                    prompt.push_back(ch);
                }
            }
            host::console_goto(1, 25);
            host::console_write(prompt + " ");
            input_field.column = static_cast<std::uint8_t>(prompt.size() + 1);
            input_field.row = 25;
            input_field.length = static_cast<std::uint8_t>(dashes);
            input_field.fg = 0;
            input_field.bg = 7;
            input_field.text.clear();
            break;
        }
        case ViewerLineMode::search_wait:
            write_blank_status_row();
            host::console_goto(1, 25);
            host::console_write(settings.messages[6] + " ");
            break;
    }
}

int viewer_page_count(long line_count) {
    if (line_count <= 0) return 1;
    return static_cast<int>((line_count + viewer_rows - 1) / viewer_rows);
}

std::string viewer_display_line(std::string_view line) {
    std::string shown(line.substr(0, viewer_width));
    shown.resize(viewer_width, ' ');
    return shown;
}

int viewer_find(std::string_view display_line, std::string_view pattern) {
    if (pattern.empty()) return 0;
    const std::size_t at = display_line.find(pattern);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

void view_file(const std::string& path, const ViewerSettings& settings) {
    DosTextReader reader;
    while (open_text_reader(path, reader) != dos_ok) {
        const DosPath parts = split_dos_path(path);
        if (ask(settings, dos_file_not_found, parts.name + parts.extension) != answer_retry) return;
    }
    ViewerRun run{settings, path, 1, 1, 0, {}};
    long line_count = 0;
    std::string line;
    for (;;) {
        if (line_count % viewer_rows == 0) run.page_offsets.push_back(text_reader_offset(reader));
        if (!read_text_line(reader, line)) break;
        ++line_count;
    }
    close_text_reader(reader);
    run.page_count = viewer_page_count(line_count);

    set_colours(settings.status_fg, settings.status_bg);
    host::console_clear_screen();
    write_blank_status_row();
    fill_last_cell(' ', 80, 24);

    show_page(run);
    for (;;) {
        const std::uint8_t key = host::read_key_byte();
        if (key == 0) continue;
        if (key == host::key_escape) return;
        if (is_one_of(key, key_page_down)) {
            if (run.page + 1 <= run.page_count) {
                ++run.page;
                show_page(run);
            }
        } else if (is_one_of(key, key_page_up)) {
            if (run.page - 1 >= 1) {
                --run.page;
                run.lines_shown -= 2 * viewer_rows;
                show_page(run);
            }
        } else if (key == key_print) {
            print_file(run);
            run.lines_shown -= viewer_rows;
            show_page(run);
        } else if (key == key_search) {
            search_file(run);
            run.lines_shown -= viewer_rows;
            show_page(run);
        }
    }
}
