// A program on a real terminal for tests: a tmux server of its own (a socket
// named after the test program's process, so that tests never touch a
// user's sessions) with one session, driven with send-keys and read back
// with capture-pane. The server is killed when the object goes.
#pragma once

#include <string>

#include "tests/support/shell_command.h"

class TmuxPane {
  public:
    // Whether tmux is installed.
    static bool available();

    // The server's socket is `socket_name` and the process id; the
    // program's exit status will be written to `status_file`.
    TmuxPane(const std::string& socket_name, std::string session, std::string status_file);
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // The command line of tmux with `arguments`, on this server.
    std::string tmux(const std::string& arguments) const;

    // Runs the shell command line `program` in a new columns x rows session.
    // A shell around it notes its exit status in the status file and keeps
    // the pane open, so that the terminal can be looked at after the
    // program has gone.
    CommandResult start(int columns, int rows, const std::string& program) const;

    // The pane's text, with the escape sequences of its colours if asked.
    std::string capture(bool with_colours = false) const;

    // tmux send-keys with `keys` (tmux key names, or -H and hex bytes).
    CommandResult send_keys(const std::string& keys) const;

    // Polls the pane until `text` shows, for at most ten seconds; the
    // capture that showed it, or the last one taken.
    std::string wait_for(const std::string& text) const;

    // Waits until the program has ended; its exit status as the shell saw
    // it (128 + N for signal N), or -1 when it did not end within ten
    // seconds.
    int wait_for_exit() const;

  private:
    std::string socket_;
    std::string session_;
    std::string status_file_;
};
