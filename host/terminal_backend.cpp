// The ncursesw backend. It keeps a copy of the cells it last sent and sends
// only the ones that changed since; the terminal is put back by shutdown(),
// which the end-of-run hook calls, and from the handlers of the signals that
// end the program, with async-signal-safe calls only.
#include "host/terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

#include "host/bios_video.h"
#include "host/console_writer.h"
#include "host/cp437.h"
#include "host/escape_sequence.h"
#include "host/keyboard.h"
#include "host/program_exit.h"
#include "host/temporary_cleanup.h"
#include "host/terminal_capability.h"
#include "host/video_memory.h"
#include "host/word_wrap.h"

namespace host {
namespace {

// Set while ncurses owns the terminal, so a signal handler knows whether
// there is anything to put back.
volatile std::sig_atomic_t terminal_active = 0;

// The signals besides the ending ones (SIGINT, SIGTERM, SIGHUP, which
// host/temporary_cleanup.h handles with the restore the backend hands it)
// that end the program and should find the terminal put back.
constexpr int fatal_signals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int fatal_count = sizeof fatal_signals / sizeof fatal_signals[0];
struct sigaction replaced_fatal[fatal_count];
bool handling_fatal[fatal_count] = {};

// Only async-signal-safe calls: ncurses, drawing or logging here could
// deadlock or recurse into whatever the signal interrupted. The signal
// then ends the program by its default action.
void restore_on_signal(int signal_number) {
    note_signal_ending(signal_number);
    restore_terminal_from_signal();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal_number, &fallback, nullptr);
    raise(signal_number);
}

// A signal ignored when the program started (SIGQUIT of a background job)
// is left ignored.
void handle_fatal_signals() {
    struct sigaction ours {};
    ours.sa_handler = restore_on_signal;
    sigemptyset(&ours.sa_mask);
    for (int i = 0; i < fatal_count; ++i) {
        handling_fatal[i] = !signal_ignored_at_start(fatal_signals[i]) &&
                            sigaction(fatal_signals[i], &ours, &replaced_fatal[i]) == 0;
    }
}

void release_fatal_signals() {
    for (int i = 0; i < fatal_count; ++i) {
        if (handling_fatal[i]) sigaction(fatal_signals[i], &replaced_fatal[i], nullptr);
        handling_fatal[i] = false;
    }
}

// What restore_terminal_from_signal needs, taken while nothing can
// interrupt: ncurses itself may not be called from a signal handler.
struct termios settings_before = {};
bool settings_saved = false;
char reset_bytes[256];
std::size_t reset_length = 0;

void save_terminal_settings() {
    settings_saved = tcgetattr(STDOUT_FILENO, &settings_before) == 0;
}

void save_reset_bytes() {
    reset_length = 0;
    for (const char* capability : {"sgr0", "rmkx", "cnorm", "rmcup"}) {
        const char* text = tigetstr(capability);
        if (text == nullptr || text == reinterpret_cast<char*>(-1)) continue;
        const std::size_t length = std::strlen(text);
        if (length > sizeof reset_bytes - reset_length) break;
        std::memcpy(reset_bytes + reset_length, text, length);
        reset_length += length;
    }
}

// Text-palette colour numbers (blue = 1, red = 4) to curses numbers (red = 1, blue = 4).
constexpr short curses_base_colour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                         COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// How long the rest of an escape sequence may take to arrive after its ESC.
constexpr int escape_wait_ms = 25;

constexpr wint_t ctrl_c = 3;

class TerminalBackend : public DisplayBackend {
  public:
    TerminalBackend(SCREEN* screen) : screen_(screen) {
        raw();  // Ctrl-C and Ctrl-Break are keys here, not signals
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        meta(stdscr, TRUE);
        set_escdelay(25);
        if (has_colors()) {
            start_color();
            bright_colours_ = COLORS >= 16 && COLOR_PAIRS >= 129;
            for (int fg = 0; fg < (bright_colours_ ? 16 : 8); ++fg) {
                for (int bg = 0; bg < 8; ++bg) {
                    short fg_colour =
                        static_cast<short>(curses_base_colour[fg & 7] + (fg >= 8 ? 8 : 0));
                    init_pair(static_cast<short>(pair_number(fg, bg)), fg_colour,
                              curses_base_colour[bg]);
                }
            }
        }
        save_reset_bytes();
        terminal_active = 1;
        handle_fatal_signals();
    }

    ~TerminalBackend() override {
        shutdown();
        if (screen_ != nullptr) delscreen(screen_);
    }

    void present() override {
        if (!terminal_active || suspended_) return;
        if (LINES < screen_rows || COLS < screen_columns) {
            show_size_message();
            return;
        }
        if (size_message_shown_) {
            size_message_shown_ = false;
            clear();
            shown_valid_ = false;
        }
        const auto& bytes = video_memory().bytes;
        for (int row = 1; row <= screen_rows; ++row) {
            for (int column = 1; column <= screen_columns; ++column) {
                std::size_t at = cell_offset(column, row);
                if (shown_valid_ && shown_[at] == bytes[at] && shown_[at + 1] == bytes[at + 1])
                    continue;
                put_cell(column, row, bytes[at], bytes[at + 1]);
                shown_[at] = bytes[at];
                shown_[at + 1] = bytes[at + 1];
            }
        }
        shown_valid_ = true;
        CursorPosition cursor = console_cursor();
        int visibility = bios_cursor_visible() ? 1 : 0;
        if (visibility != cursor_visibility_) curs_set(visibility);
        cursor_visibility_ = visibility;
        move(cursor.row - 1, cursor.column - 1);
        refresh();
    }

    bool next_key(std::vector<std::uint8_t>& bytes) override {
        while (pending_.empty()) {
            if (!terminal_active || suspended_) return false;
            present();
            if (read_input(-1) == Input::gone) return false;
        }
        bytes = pending_.front();
        pending_.pop_front();
        return true;
    }

    bool key_waiting() override {
        if (pending_.empty() && terminal_active && !suspended_) read_input(0);
        return !pending_.empty();
    }

    // Waits while still answering resizes; keys typed meanwhile are kept for
    // later, as the PC's keyboard buffer keeps them.
    void pause(unsigned milliseconds) override {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (terminal_active && !suspended_) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            if (left <= 0) return;
            if (read_input(static_cast<int>(left)) == Input::gone) break;
            present();
        }
        std::this_thread::sleep_until(deadline);
    }

    void bell() override {
        if (terminal_active) beep();
    }

    void suspend() override {
        if (!terminal_active || suspended_) return;
        def_prog_mode();
        endwin();
        suspended_ = true;
    }

    void resume() override {
        if (!terminal_active || !suspended_) return;
        suspended_ = false;
        reset_prog_mode();
        clear();
        shown_valid_ = false;
        cursor_visibility_ = -1;
    }

    bool owns_terminal() const override { return terminal_active && !suspended_; }

    void shutdown() override {
        if (!terminal_active) return;
        release_fatal_signals();
        set_signal_terminal_restore(nullptr);
        terminal_active = 0;
        curs_set(1);
        endwin();
    }

  private:
    enum class Input { key, other, nothing, gone };

    // Reads one input event, waiting at most `timeout_ms` (-1: without limit).
    // A key goes to pending_; a resize forces a full redraw.
    Input read_input(int timeout_ms) {
        timeout(timeout_ms);
        wint_t key = 0;
        errno = 0;
        int kind = get_wch(&key);
        timeout(-1);
        if (kind == ERR) {
            // Blocking reads end in ERR only when the terminal is gone.
            if (timeout_ms < 0 && errno != EINTR) return Input::gone;
            return Input::nothing;
        }
        if (kind == KEY_CODE_YES && key == KEY_RESIZE) {
            shown_valid_ = false;
            return Input::other;
        }
        // While the picture cannot be shown, keys are not passed on: the user
        // would be answering questions that are not on the screen. The keys
        // that the message names leave at once, since a terminal that cannot
        // grow would otherwise keep the person here for good.
        if (LINES < screen_rows || COLS < screen_columns) {
            if (kind == OK && (key == L'q' || key == L'Q' || key == ctrl_c)) leave_too_small();
            if (kind == OK && key == key_escape && escape_key_alone()) leave_too_small();
            return Input::other;
        }
        if (kind == OK && key == key_escape) return read_after_escape();
        return pass_on(kind, key) ? Input::key : Input::other;
    }

    bool pass_on(int kind, wint_t key) {
        std::vector<std::uint8_t> bytes;
        if (!map_key(kind, key, bytes)) return false;
        pending_.push_back(std::move(bytes));
        return true;
    }

    // An ESC that the terminal library gave back as a key of its own: either
    // the Esc key, or the start of a sequence its terminal description does
    // not know, whose bytes are already waiting.
    Input read_after_escape() {
        std::string sequence;
        for (;;) {
            timeout(escape_wait_ms);
            wint_t key = 0;
            int kind = get_wch(&key);
            timeout(-1);
            if (kind == ERR) {
                // Nothing more came: the Esc key. A sequence cut short is dropped.
                if (!sequence.empty()) return Input::other;
                pending_.push_back({key_escape});
                return Input::key;
            }
            if (kind == KEY_CODE_YES && key == KEY_RESIZE) shown_valid_ = false;
            if (kind == KEY_CODE_YES || key > 0x7E || key < 0x20) {
                // Another key after the Esc key, not part of a sequence.
                if (!sequence.empty()) return Input::other;
                pending_.push_back({key_escape});
                pass_on(kind, key);
                return Input::key;
            }
            sequence.push_back(static_cast<char>(key));
            EscapeDecode decoded = decode_escape_sequence(sequence);
            switch (decoded.outcome) {
                case EscapeOutcome::more:
                    continue;
                case EscapeOutcome::key:
                    pending_.push_back(std::move(decoded.bytes));
                    return Input::key;
                case EscapeOutcome::unknown:
                    return Input::other;
                case EscapeOutcome::not_sequence:
                    pending_.push_back({key_escape});
                    pass_on(OK, key);
                    return Input::key;
            }
        }
    }

    // An ESC followed by nothing within the escape wait is the Esc key; the
    // rest of a sequence is read and dropped.
    bool escape_key_alone() {
        bool alone = true;
        for (;;) {
            timeout(escape_wait_ms);
            wint_t key = 0;
            int kind = get_wch(&key);
            timeout(-1);
            if (kind == ERR) return alone;
            if (kind == KEY_CODE_YES && key == KEY_RESIZE) {
                shown_valid_ = false;  // not a key: the Esc may still stand alone
                continue;
            }
            alone = false;
        }
    }

    [[noreturn]] void leave_too_small() {
        host_shutdown();
        std::fputs("install: left while the terminal was smaller than 80 x 25\n", stderr);
        exit_program(2);
    }

    int pair_number(int fg, int bg) const { return 1 + (bright_colours_ ? fg : (fg & 7)) * 8 + bg; }

    void put_cell(int column, int row, std::uint8_t ch, std::uint8_t attribute) {
        int fg = attribute & 0x0F;
        int bg = (attribute >> 4) & 0x07;
        attr_t attrs = A_NORMAL;
        if (attribute & 0x80) attrs |= A_BLINK;
        short pair = 0;
        if (has_colors()) {
            pair = static_cast<short>(pair_number(fg, bg));
            if (fg >= 8 && !bright_colours_) attrs |= A_BOLD;
        } else {
            // Without colours, a light background shows reversed and bright text bold.
            if (bg != 0) attrs |= A_REVERSE;
            if (fg >= 8) attrs |= A_BOLD;
        }
        wchar_t glyph[2] = {static_cast<wchar_t>(cp437_to_unicode(ch)), L'\0'};
        cchar_t cell;
        setcchar(&cell, glyph, attrs, pair, nullptr);
        mvadd_wch(row - 1, column - 1, &cell);
    }

    void show_size_message() {
        erase();
        std::string text = "install needs a terminal of at least 80 x 25 characters; this one is " +
                           std::to_string(COLS) + " x " + std::to_string(LINES) +
                           ". Please enlarge it, or press Esc or q to leave.";
        const std::vector<std::string> lines = wrap_words(text, COLS);
        for (int row = 0; row < LINES && row < static_cast<int>(lines.size()); ++row)
            mvaddnstr(row, 0, lines[static_cast<std::size_t>(row)].c_str(), COLS);
        refresh();
        size_message_shown_ = true;
        shown_valid_ = false;
    }

    static bool extended(std::vector<std::uint8_t>& bytes, std::uint8_t scan_code) {
        bytes = {0, scan_code};
        return true;
    }

    static bool map_key(int kind, wint_t key, std::vector<std::uint8_t>& bytes) {
        if (kind == KEY_CODE_YES) {
            if (key >= static_cast<wint_t>(KEY_F(1)) && key <= static_cast<wint_t>(KEY_F(10))) {
                return extended(bytes, static_cast<std::uint8_t>(scan::f1 + (key - KEY_F(1))));
            }
            switch (key) {
                case KEY_UP:
                    return extended(bytes, scan::up);
                case KEY_DOWN:
                    return extended(bytes, scan::down);
                case KEY_LEFT:
                    return extended(bytes, scan::left);
                case KEY_RIGHT:
                    return extended(bytes, scan::right);
                case KEY_HOME:
                    return extended(bytes, scan::home);
                case KEY_END:
                    return extended(bytes, scan::end);
                case KEY_PPAGE:
                    return extended(bytes, scan::page_up);
                case KEY_NPAGE:
                    return extended(bytes, scan::page_down);
                case KEY_IC:
                    return extended(bytes, scan::insert);
                case KEY_DC:
                    return extended(bytes, scan::del);
                case KEY_BACKSPACE:
                    bytes = {key_backspace};
                    return true;
                case KEY_ENTER:
                    bytes = {key_enter};
                    return true;
                default:
                    return false;
            }
        }
        if (key == L'\n' || key == L'\r') {
            bytes = {key_enter};
            return true;
        }
        if (key == 127) {  // most terminals send DEL for the Backspace key
            bytes = {key_backspace};
            return true;
        }
        if (key < 0x80) {
            bytes = {static_cast<std::uint8_t>(key)};
            return true;
        }
        auto byte = unicode_to_cp437(static_cast<char32_t>(key));
        if (!byte) return false;
        bytes = {*byte};
        return true;
    }

    SCREEN* screen_ = nullptr;
    bool bright_colours_ = false;
    bool shown_valid_ = false;
    bool size_message_shown_ = false;
    bool suspended_ = false;  // a child program has the terminal
    int cursor_visibility_ = -1;
    std::array<std::uint8_t, video_bytes> shown_{};
    std::deque<std::vector<std::uint8_t>> pending_;
};

}  // namespace

std::unique_ptr<DisplayBackend> make_terminal_backend(std::string& problem) {
    problem.clear();
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
    std::setlocale(LC_CTYPE, "");
    // The code page 437 pictures are sent as Unicode characters; in a locale
    // of another character set ncurses leaves them out, and the background,
    // frames and shadows would silently be missing.
    const std::string codeset = nl_langinfo(CODESET);
    if (codeset != "UTF-8") {
        problem = "the screen needs a UTF-8 locale, and this one's character set is " + codeset +
                  " (run it with LANG=C.UTF-8, for example)";
        return nullptr;
    }
    if (!terminal_can_address_cursor(problem)) return nullptr;
    save_terminal_settings();
    // Registered before ncurses starts, which then leaves SIGINT and SIGTERM
    // to the program instead of taking them with handlers of its own.
    set_signal_terminal_restore(restore_terminal_from_signal);
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        set_signal_terminal_restore(nullptr);
        return nullptr;
    }
    set_term(screen);
    return std::make_unique<TerminalBackend>(screen);
}

void restore_terminal_from_signal() {
    if (!terminal_active) return;
    terminal_active = 0;
    std::size_t sent = 0;
    while (sent < reset_length) {
        const ssize_t n = write(STDOUT_FILENO, reset_bytes + sent, reset_length - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    if (settings_saved) tcsetattr(STDOUT_FILENO, TCSADRAIN, &settings_before);
}

}  // namespace host
