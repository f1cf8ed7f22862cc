// One key from a terminal: the terminal is put in non-canonical mode for the
// one read and restored at once, also when a signal ends the program during
// the wait, so that an interrupted run never leaves the terminal without its
// line editing.
#include "qorm/engine/console_key.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace {

int saved_fd = -1;
termios saved_terminal{};

// Restores the terminal and lets the signal do what it would have done.
void restore_and_reraise(int signal_number) {
    tcsetattr(saved_fd, TCSANOW, &saved_terminal);
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

}  // namespace

int read_terminal_key(int fd, bool echo, std::FILE* prompt) {
    unsigned char key = 0;
    bool terminal = isatty(fd) && tcgetattr(fd, &saved_terminal) == 0;
    const int signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
    struct sigaction previous[4];
    if (terminal) {
        saved_fd = fd;
        struct sigaction restore {};
        restore.sa_handler = restore_and_reraise;
        for (int i = 0; i < 4; ++i) sigaction(signals[i], &restore, &previous[i]);
        termios raw = saved_terminal;
        raw.c_lflag &= static_cast<tcflag_t>(~ICANON);
        if (echo)
            raw.c_lflag |= ECHO;
        else
            raw.c_lflag &= static_cast<tcflag_t>(~ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(fd, TCSANOW, &raw);
    }
    if (prompt != nullptr) std::fflush(prompt);
    ssize_t got = read(fd, &key, 1);
    if (terminal) {
        tcsetattr(fd, TCSANOW, &saved_terminal);
        for (int i = 0; i < 4; ++i) sigaction(signals[i], &previous[i], nullptr);
    }
    return got == 1 ? key : -1;
}

int read_key_silently(std::FILE* prompt) {
    return read_terminal_key(STDIN_FILENO, false, prompt);
}
