// The transcript file and its lines.
#include "install/engine/transcript.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/cp437.h"
#include "host/program_exit.h"
#include "install/engine/run_ending.h"

namespace {

std::FILE* transcript_file = nullptr;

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

void write_text(const std::string& utf8) {
    if (transcript_file == nullptr) return;
    std::fputs(utf8.c_str(), transcript_file);
    std::fputc('\n', transcript_file);
    std::fflush(transcript_file);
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
    return true;
}

bool open_transcript_from_environment(std::string& problem) {
    const char* path = std::getenv("INSTALL_TRANSCRIPT");
    if (path == nullptr || *path == '\0') return true;
    return open_transcript(path, problem);
}

void close_transcript() {
    if (transcript_file != nullptr) std::fclose(transcript_file);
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
    write_text("Outcome: " + ending_description(status) + " (exit status " +
               std::to_string(status) + ")");
    close_transcript();
}
