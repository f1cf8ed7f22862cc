// The steps that touch files and directories directly: writing a text file,
// changing directory, deleting files and testing that a file exists.
#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "host/dos_files.h"
#include "install/engine/error_dialog.h"
#include "install/engine/interpreter.h"
#include "install/engine/path_text.h"
#include "install/engine/plain_files.h"
#include "install/engine/script_args.h"
#include "install/engine/step_handlers.h"

namespace {

bool can_open_for_reading(const std::string& name) {
    DosFile file;
    if (dos_open(name, DosAccess::read_only, file) != dos_ok) return false;
    dos_close(file);
    return true;
}

}  // namespace

void step_writefile(EngineState& state) {
    const std::string name = without_blanks(next_arg_string(state));
    if (can_open_for_reading(name)) {
        const int answer = error_dialog(code_file_exists, name);
        if (answer == answer_quit) abort_install();
        if (answer == answer_no) return;  // the count and the lines stay unread
    }
    DosFile file;
    for (int result = dos_create(name, file); result != dos_ok; result = dos_create(name, file)) {
        if (error_dialog(result, "") == answer_quit) abort_install();
    }
    const int count = next_arg_byte(state);
    for (int i = 0; i < count; ++i) {
        const std::string line = next_arg_string(state) + "\r\n";
        std::size_t written = 0;
        dos_write(file, line.data(), line.size(), written);  // write errors are not reported
    }
    dos_close(file);
}

void step_chdir(EngineState& state) {
    const std::string path = upper_without_blanks(next_arg_string(state));
    if (path.size() >= 2 && path[1] == ':' && dos_drive_number(path[0]) != 0) {
        dos_select_drive(dos_drive_number(path[0]));
        if (path.size() > 2) dos_chdir(path);
        return;
    }
    dos_chdir(path);
}

// Only an asterisk makes a pattern; hidden, system and directory entries are
// left alone, and a read-only file stays because its deletion fails.
void step_delete(EngineState& state) {
    const std::string spec = next_arg_string(state);
    if (spec.find('*') == std::string::npos) {
        dos_delete(spec);
        return;
    }
    const std::string directory = directory_of(spec);
    for_each_plain_file(spec, [&](const std::string& name) { dos_delete(directory + name); });
}

void step_testexists(EngineState& state) {
    state.exists_flag = can_open_for_reading(next_arg_string(state));
}
