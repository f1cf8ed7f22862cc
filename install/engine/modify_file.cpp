// Collecting and carrying out a MODIFYFILE block.
#include "install/engine/modify_file.h"

#include <algorithm>

#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "host/dos_files.h"
#include "host/dos_path.h"
#include "host/tracked_temporary.h"
#include "host/upper_case.h"
#include "install/engine/copy_file.h"
#include "install/engine/error_dialog.h"
#include "install/engine/install_log.h"
#include "install/engine/interpreter.h"
#include "install/engine/opcodes.h"
#include "install/engine/path_text.h"
#include "install/engine/script_args.h"
#include "install/engine/step_handlers.h"
#include "install/screen/text_viewer.h"

namespace {

void add_limited(std::vector<std::string>& list, EngineState& state, bool upper) {
    if (list.size() >= modify_list_limit) return;
    const std::string text = next_arg_string(state);
    list.push_back(upper ? upper_case(text) : text);
}

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The temporary file as it is being written; the first failed write is kept
// so that a short text is never copied over the target.
struct TempWriter {
    DosFile file;
    int error = 0;

    void line(std::string_view text) {
        if (error != 0) return;
        std::string data(text.substr(0, text_line_limit));
        data += "\r\n";
        std::size_t written = 0;
        error = dos_write(file, data.data(), data.size(), written);
        if (error == dos_ok && written != data.size()) error = dos_disk_full;
    }
};

enum class RewriteResult { done, retry };

// FMODTEMP.X2X from its creation until the rewrite is over, whichever way.
TrackedTemporary modify_temp;

RewriteResult rewrite(EngineState& state, const ModifyBlock& block, const std::string& full,
                      const std::string& name, const std::string& temp) {
    TempWriter out;
    // A target that is itself the temporary file would be emptied by the
    // create below before it was read: it counts as a temporary file that
    // cannot be made.
    const std::string target_host = dos_host_path(full);
    const bool temp_is_target = !target_host.empty() && target_host == dos_host_path(temp);
    if (temp_is_target ||
        modify_temp.create(out.file, [&] { return dos_create(temp, out.file); }) != dos_ok) {
        error_dialog(dos_access_denied, temp);
        abort_install();
    }
    DosTextReader in;
    if (open_text_reader(full, in) != dos_ok) {
        dos_close(out.file);
        dos_delete(modify_temp.entry());
        error_dialog(dos_file_not_found, name);
        abort_install();
    }
    write_log_line(state, "Modified file: " + full);
    for (const std::string& line : block.insert_lines) {
        out.line(line);
        write_log_line(state, "Added line: " + line);
    }
    std::string line;
    std::vector<std::string> log;
    while (read_text_line(in, line)) {
        log.clear();
        const std::string changed = modify_line(block, line, log);
        for (const std::string& entry : log) write_log_line(state, entry);
        out.line(changed);
    }
    for (const std::string& appended : block.append_lines) {
        out.line(appended);
        write_log_line(state, "Added line: " + appended);
    }
    close_text_reader(in);
    const int closed = dos_close(out.file);
    if (out.error == 0) out.error = closed;

    // A text cut short by a failed read or write would replace the whole
    // file; the target is kept instead and the user told why.
    const int failure = in.read_error != 0 ? in.read_error : out.error;
    if (failure == 0) return RewriteResult::done;
    dos_delete(modify_temp.entry());
    if (error_dialog(failure, in.read_error != 0 ? full : temp) == answer_retry) {
        return RewriteResult::retry;
    }
    abort_install();
}

}  // namespace

ModifyBlock collect_modify_block(EngineState& state) {
    ModifyBlock block;
    for_each_block_step(state, [&](Opcode opcode) {
        switch (opcode) {
            case Opcode::INSERTLINE:
                add_limited(block.insert_lines, state, false);
                break;
            case Opcode::APPENDLINE:
                add_limited(block.append_lines, state, false);
                break;
            case Opcode::DISABLEMATCH:
                add_limited(block.disable_matches, state, true);
                break;
            case Opcode::TARGETFILE:
                block.target_file = next_arg_string(state);
                break;
            case Opcode::BACKUPNAME:
                block.backup_name = next_arg_string(state);
                break;
            case Opcode::DISABLEPREFIX:
                block.disable_prefix = next_arg_string(state);
                break;
            case Opcode::PATHADD:
                block.path_add = next_arg_string(state);
                break;
            case Opcode::ENDMODIFY:
                return false;
            default:
                break;
        }
        return true;
    });
    return block;
}

std::string modify_line_key(std::string_view line) {
    return upper_without_blanks(line) + " ";
}

std::string modify_line(const ModifyBlock& block, std::string line, std::vector<std::string>& log) {
    // Worked out once: a prefix added for one match is not looked at by the
    // next, and the PATH test still sees the line as the file had it.
    const std::string key = modify_line_key(line);
    for (const std::string& match : block.disable_matches) {
        if (key.find(match) == std::string::npos) continue;
        log.push_back("Disable line: " + line);
        line = block.disable_prefix + " " + line;
    }
    if (!block.path_add.empty() && (starts_with(key, "SETPATH") || starts_with(key, "PATH"))) {
        if (!line.empty() && line.back() == ';') {
            line += block.path_add + ";";
        } else {
            line += ";" + block.path_add + ";";
        }
    }
    if (line.size() > text_line_limit) line.resize(text_line_limit);
    return line;
}

void modify_text_file(EngineState& state, const ModifyBlock& block) {
    const DosPath parts = split_dos_path(without_blanks(block.target_file));
    const std::string directory = parts.drive + parts.directory;
    const std::string name = parts.name + parts.extension;
    const std::string full = directory + name;
    const std::string temp = directory + std::string(modify_temp_name);

    if (!block.backup_name.empty()) {
        copy_file(full, directory + block.backup_name, true);
        write_log_line(state, "Backup file: " + full + " TO: " + directory + block.backup_name);
    }
    while (rewrite(state, block, full, name, temp) == RewriteResult::retry) {
    }
    copy_file(temp, full, false);
    // A delete that fails is tried once more when the program ends.
    if (dos_delete(modify_temp.entry()) == dos_ok) modify_temp.forget();
}

void step_modifyfile(EngineState& state) {
    const ModifyBlock block = collect_modify_block(state);
    modify_text_file(state, block);
}
