// The MODIFYFILE block: rewrites a DOS text file such as CONFIG.SYS line by
// line. It can put lines before the first one, disable lines that hold a
// given text by prefixing them, append a directory to PATH and SET PATH
// lines and add lines at the end, after saving a backup next to the file.
// The new text is written to FMODTEMP.X2X in the file's directory and then
// copied over the file, so the file is only ever replaced whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "install/engine/engine_state.h"

inline constexpr std::size_t modify_list_limit = 6;  // lines and matches of each kind
inline constexpr std::string_view modify_temp_name = "FMODTEMP.X2X";

// What one block asks for, collected from its sub-steps.
struct ModifyBlock {
    std::string target_file;     // TARGETFILE
    std::string backup_name;     // BACKUPNAME: file name in the target's directory; empty = none
    std::string disable_prefix;  // DISABLEPREFIX
    std::string path_add;        // PATHADD: empty = PATH lines are left alone
    std::vector<std::string> insert_lines;     // INSERTLINE, at most 6, in order
    std::vector<std::string> append_lines;     // APPENDLINE, at most 6, in order
    std::vector<std::string> disable_matches;  // DISABLEMATCH, at most 6, upper-cased
};

// Reads the sub-steps after the MODIFYFILE step up to ENDMODIFY and leaves
// step_pointer on ENDMODIFY. A seventh line or match of a kind is ignored
// (its string is not read); a later TARGETFILE, BACKUPNAME, DISABLEPREFIX or
// PATHADD replaces the earlier value; other steps are passed over.
ModifyBlock collect_modify_block(EngineState& state);

// The text a line is matched on: upper-cased, every blank removed (tabs
// stay), and one blank at the end.
std::string modify_line_key(std::string_view line);

// One line of the file as the block rewrites it. Each "Disable line: " log
// line is added to `log` in order (a line with two matches is prefixed
// twice, and its second log line shows the first prefix). The result is at
// most 255 characters.
std::string modify_line(const ModifyBlock& block, std::string line, std::vector<std::string>& log);

// Rewrites the target as the block says, writing the log lines while
// state.log_open. A temporary file that cannot be created (dialog 5) or a
// target that cannot be opened (dialog 2, its name and extension) ends the
// installation with the target untouched. A read of the target or a write
// of the temporary file that fails shows its DOS code and copies nothing
// back: the target stays as it was; Enter, where the dialog offers it,
// rewrites again, any other answer ends the installation. FMODTEMP.X2X is
// gone on every way out: deleted after the copy back or before a dialog
// that ends the installation, and removed by an exit or an ending signal
// that comes while it is there (host/temporary_cleanup.h).
void modify_text_file(EngineState& state, const ModifyBlock& block);

// MODIFYFILE (66) is step_modifyfile of step_handlers.h: collect, then rewrite.
