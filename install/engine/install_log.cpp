// The install log and the OPENLOG step.
#include "install/engine/install_log.h"

#include <string>

#include "host/dos_errors.h"
#include "install/engine/script_args.h"
#include "install/engine/transcript.h"

void write_log_line(EngineState& state, std::string_view line) {
    transcript_line(line);
    if (!state.log_open) return;
    std::string text(line);
    text += "\r\n";
    std::size_t written = 0;
    int code = dos_write(state.log_file, text.data(), text.size(), written);
    if (code != dos_ok || written != text.size()) state.log_open = false;
}

void step_openlog(EngineState& state) {
    std::string name = next_arg_string(state);
    DosFile file;
    if (dos_create(name, file) != dos_ok) return;
    // A second OPENLOG replaces the first log; the old one is closed so its
    // handle is not lost.
    if (state.log_file.is_open()) dos_close(state.log_file);
    state.log_file = file;
    state.log_open = true;
}
