// tmux through the shell; polls sleep 50 ms between looks.
#include "tests/support/tmux_pane.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <utility>

namespace {

// A terminal program is run and watched by building tmux command lines and handing them to
// run_command. The process id in the socket name keeps concurrent test programs apart, and every
// command goes through tmux() so that it reaches the same server. start() comes first; keys and
// captures then act on its session, while the exit status travels through a file. Both waits make
// 200 looks 50 ms apart, about ten seconds.
constexpr int polls = 200;
constexpr auto poll_interval = std::chrono::milliseconds(50);

}  // namespace

bool TmuxPane::available() {
    return run_command("command -v tmux").status == 0;
}

TmuxPane::TmuxPane(const std::string& socket_name, std::string session, std::string status_file)
    : socket_(socket_name + "-" + std::to_string(getpid())),
      session_(std::move(session)),
      status_file_(std::move(status_file)) {}

TmuxPane::~TmuxPane() {
    // This also ends the sleep that holds the pane open. The result is ignored, as there may be no
    // server when start() was not called.
    run_command(tmux("kill-server"));
}

std::string TmuxPane::tmux(const std::string& arguments) const {
    // Reading /dev/null as configuration keeps the user's own tmux settings out of the tests.
    return "tmux -L " + socket_ + " -f /dev/null " + arguments;
}

CommandResult TmuxPane::start(int columns, int rows, const std::string& program) const {
    // The status is noted before the sleep, so wait_for_exit can return while the last screen
    // stays readable for up to 60 seconds.
    const std::string inner = program + "; echo $? > " + shell_quoted(status_file_) + "; sleep 60";
    // Two layers of quoting: the inner one makes the line a single argument of sh -c, the outer
    // one carries that command through the shell that starts tmux.
    return run_command(tmux("new-session -d -s " + session_ + " -x " + std::to_string(columns) +
                            " -y " + std::to_string(rows) + " " +
                            shell_quoted("sh -c " + shell_quoted(inner))));
}

std::string TmuxPane::capture(bool with_colours) const {
    return run_command(tmux("capture-pane -p -t " + session_ + (with_colours ? " -e" : ""))).output;
}

CommandResult TmuxPane::send_keys(const std::string& keys) const {
    // The keys are not quoted, so "Down Enter" reaches tmux as two keys; a caller quotes what the
    // shell would change.
    return run_command(tmux("send-keys -t " + session_ + " " + keys));
}

std::string TmuxPane::wait_for(const std::string& text) const {
    std::string screen;
    for (int i = 0; i < polls; ++i) {
        // Looks before it sleeps, so text already there returns at once. Colours are left out
        // because escape sequences could split the text.
        screen = capture();
        if (screen.find(text) != std::string::npos) break;
        std::this_thread::sleep_for(poll_interval);
    }
    return screen;
}

int TmuxPane::wait_for_exit() const {
    for (int i = 0; i < polls; ++i) {
        std::ifstream in(status_file_);
        int status = -1;
        // Reading fails while the file is missing, and also while it is still empty, since the
        // shell creates it before echo writes. Either way the next look opens it afresh.
        if (in >> status) return status;
        std::this_thread::sleep_for(poll_interval);
    }
    return -1;
}
