// One key without echo: the terminal is put in non-canonical mode for the
// one read and restored at once, also when a signal ends the program
// during the wait.
#include "qorm/engine/console_key.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace {

termios saved_terminal{};

// Restores the terminal and lets the signal do what it would have done.
void restore_and_reraise(int signal_number) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

}  // namespace

int read_key_silently() {
    unsigned char key = 0;
    bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_terminal) == 0;
    const int signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
    struct sigaction previous[4];
    if (terminal) {
        struct sigaction restore {};
        restore.sa_handler = restore_and_reraise;
        for (int i = 0; i < 4; ++i) sigaction(signals[i], &restore, &previous[i]);
        termios raw = saved_terminal;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    ssize_t got = read(STDIN_FILENO, &key, 1);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
        for (int i = 0; i < 4; ++i) sigaction(signals[i], &previous[i], nullptr);
    }
    return got == 1 ? key : -1;
}
