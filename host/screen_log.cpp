// Screen log snapshots. Each snapshot is flushed at once, so the log is
// complete even when the program ends by exit().
#include "host/screen_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/cp437.h"

namespace host {
namespace {

std::FILE* log_file = nullptr;
int snapshots = 0;

}  // namespace

std::string format_screen_snapshot(const VideoMemory& screen, int number) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "--- screen " + std::to_string(number) + " ---\n";
    for (int row = 1; row <= screen_rows; ++row) {
        for (int column = 1; column <= screen_columns; ++column) {
            out += cp437_to_utf8(screen.bytes[cell_offset(column, row)]);
        }
        out += '\n';
    }
    for (int row = 1; row <= screen_rows; ++row) {
        for (int column = 1; column <= screen_columns; ++column) {
            std::uint8_t attribute = screen.bytes[cell_offset(column, row) + 1];
            out += hex[attribute >> 4];
            out += hex[attribute & 0x0F];
        }
        out += '\n';
    }
    return out;
}

bool screen_log_open(const std::string& path, std::string& error) {
    screen_log_close();
    log_file = std::fopen(path.c_str(), "a");
    if (log_file == nullptr) {
        error = "cannot open the screen log " + path + ": " + std::strerror(errno);
        return false;
    }
    snapshots = 0;
    return true;
}

void screen_log_snapshot() {
    if (log_file == nullptr) return;
    std::string text = format_screen_snapshot(video_memory(), ++snapshots);
    if (std::fwrite(text.data(), 1, text.size(), log_file) != text.size() ||
        std::fflush(log_file) != 0) {
        // A log with holes would mislead whoever reads it: say so once and stop.
        std::fprintf(stderr, "install: cannot write the screen log: %s\n", std::strerror(errno));
        screen_log_close();
    }
}

void screen_log_close() {
    if (log_file != nullptr) std::fclose(log_file);
    log_file = nullptr;
}

}  // namespace host
