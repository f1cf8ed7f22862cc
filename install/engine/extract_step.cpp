// EXTRACT: the label check, then extract_archive until it succeeds or the
// user stops retrying.
#include "install/engine/extract_step.h"

#include "install/engine/archive_step.h"
#include "install/engine/error_dialog.h"
#include "install/engine/interpreter.h"
#include "install/engine/path_text.h"
#include "install/engine/script_args.h"

// A zero code makes error_dialog return at once with answer_none, so success leaves through the
// same last test as a refused retry. The retry loop repeats neither the argument read nor the
// label check.
void extract_step(EngineState& state, InstallBlock& block) {
    std::string spec = upper_without_blanks(next_arg_string(state));
    SplitSpec split = split_spec(spec);
    // Twelve characters hold a full 8.3 name: 8 + 1 + 3.
    std::string n = (split.name + split.extension).substr(0, 12);
    check_disk_label(block, spec);
    // An archive whose path would not fit is passed over without a dialog.
    if (!extract_path_fits(block.destination, split.name)) return;
    for (;;) {
        show_file_name(block.name_column, block.name_row, block.name_fg, block.name_bg, n);
        int code = extract_archive(spec, block.destination, block.name_column, block.name_row,
                                   block.name_fg, block.name_bg);
        int answer = error_dialog(code, n);
        if (answer == answer_quit) abort_install();
        if (answer != answer_retry) return;
    }
}
