// The transcript file and its lines.
#include "install/engine/transcript.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "host/cp437.h"
#include "host/program_exit.h"
#include "host/temporary_cleanup.h"
#include "install/engine/run_ending.h"

namespace {

std::FILE* transcript_file = nullptr;

// The descriptor under transcript_file, for the signal path, which may not
// use the stream: -1 while none is open.
volatile std::sig_atomic_t transcript_fd = -1;

std::string outcome_line(int status) {
    return "Outcome: " + ending_description(status) + " (exit status " + std::to_string(status) +
           ")";
}

// The last line of an ending by each signal, made before any signal can
// come: a signal handler may write, but not format or allocate.
constexpr int highest_signal = 64;
struct SignalLine {
    std::array<char, 64> text{};
    std::size_t length = 0;
};
std::array<SignalLine, highest_signal + 1> signal_lines;

void prepare_signal_lines() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    for (int n = 1; n <= highest_signal; ++n) {
        const std::string line = outcome_line(signal_status_base + n) + "\n";
        SignalLine& slot = signal_lines[static_cast<std::size_t>(n)];
        if (line.size() > slot.text.size()) continue;
        std::memcpy(slot.text.data(), line.data(), line.size());
        slot.length = line.size();
    }
}

// Runs in the handler of the signal that ends the program: write(2) only.
void outcome_on_signal(int signal_number) {
    const int fd = transcript_fd;
    if (fd < 0 || signal_number < 1 || signal_number > highest_signal) return;
    const SignalLine& line = signal_lines[static_cast<std::size_t>(signal_number)];
    std::size_t sent = 0;
    while (sent < line.length) {
        const ssize_t n = write(fd, line.text.data() + sent, line.length - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Script texts are code page 437, as the screen shows them.
std::string as_utf8(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte >= 0x20 && byte < 0x7F)
            out += c;
        else
            out += host::cp437_to_utf8(byte);
    }
    return out;
}

// Each line goes out whole with the ending signals held, so that the line
// of an ending by signal never lands inside another.
void write_text(const std::string& utf8) {
    if (transcript_file == nullptr) return;
    host::hold_ending_signals();
    std::fputs(utf8.c_str(), transcript_file);
    std::fputc('\n', transcript_file);
    std::fflush(transcript_file);
    host::release_ending_signals();
}

void outcome_at_exit(int status) {
    transcript_outcome(status);
}

}  // namespace

bool open_transcript(const std::string& host_path, std::string& problem) {
    close_transcript();
    transcript_file = std::fopen(host_path.c_str(), "a");
    if (transcript_file == nullptr) {
        problem = "INSTALL_TRANSCRIPT=" + host_path + ": " + std::strerror(errno);
        return false;
    }
    static bool listening = false;
    if (!listening) host::on_program_exit(outcome_at_exit);
    listening = true;
    prepare_signal_lines();
    transcript_fd = fileno(transcript_file);
    host::set_signal_ending_note(outcome_on_signal);
    return true;
}

bool open_transcript_from_environment(std::string& problem) {
    const char* path = std::getenv("INSTALL_TRANSCRIPT");
    if (path == nullptr || *path == '\0') return true;
    return open_transcript(path, problem);
}

void close_transcript() {
    if (transcript_file == nullptr) return;
    host::set_signal_ending_note(nullptr);
    transcript_fd = -1;
    std::fclose(transcript_file);
    transcript_file = nullptr;
}

bool transcript_open() {
    return transcript_file != nullptr;
}

void transcript_line(std::string_view text) {
    if (transcript_file != nullptr) write_text(as_utf8(text));
}

void transcript_dialog(int code, std::string_view title, const std::string (&lines)[3],
                       std::string_view prompt) {
    if (transcript_file == nullptr) return;
    std::string text = "Error dialog " + std::to_string(code) + ": " + std::string(trimmed(title));
    std::string message;
    for (const std::string& line : lines) {
        std::string_view part = trimmed(line);
        if (part.empty()) continue;
        if (!message.empty()) message += ' ';
        message += part;
    }
    if (!message.empty()) text += " - " + message;
    if (!trimmed(prompt).empty()) text += " [" + std::string(trimmed(prompt)) + "]";
    write_text(as_utf8(text));
}

void transcript_outcome(int status) {
    if (transcript_file == nullptr) return;
    write_text(outcome_line(status));
    close_transcript();
}
