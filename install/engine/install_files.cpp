// INSTALLFILES and its sub-steps DISKLABEL, DESTDIR, NAMEPOS and COPY (EXTRACT
// lives in extract_step.cpp), the label check and the file-name field.
#include "install/engine/install_files.h"

#include "host/console_writer.h"
#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "host/dos_files.h"
#include "install/engine/copy_file.h"
#include "install/engine/error_dialog.h"
#include "install/engine/extract_step.h"
#include "install/engine/install_log.h"
#include "install/engine/interpreter.h"
#include "install/engine/opcodes.h"
#include "install/engine/path_text.h"
#include "install/engine/plain_files.h"
#include "install/engine/script_args.h"
#include "install/engine/volume_label.h"
#include "install/screen/screen_layer.h"

namespace {

void disklabel_step(EngineState& state, InstallBlock& block) {
    // Blanks go here because check_disk_label also strips them from the disk's label before
    // comparing. An empty argument turns the check off.
    block.expected_label = upper_without_blanks(next_arg_string(state));
}

// DESTDIR: DOS answers "access denied" when the directory exists, which is
// what the question is about. The ancestors are made only afterwards, so
// the log can tell whether this step made the directory.
void destdir_step(EngineState& state, InstallBlock& block) {
    const std::string destination =
        single_backslashes(upper_without_blanks(next_arg_string(state)));
    block.destination = destination;

    // This first try shows whether the directory was there before the step. It also fails when a
    // parent is missing, and that case goes on without a question.
    int first = dos_mkdir(destination);
    if (first == dos_access_denied) {
        int answer = error_dialog(code_directory_exists, destination);
        // No ends the installation just as Esc does; only Yes installs into an existing directory.
        if (answer != answer_yes) abort_install();
    }
    // Parents are made from the top down: C:\A\B tries "C:" and then "C:\A". Results are ignored,
    // since a drive or an existing parent is bound to fail.
    for (std::size_t at = destination.find('\\'); at != std::string::npos;
         at = destination.find('\\', at + 1))
        dos_mkdir(destination.substr(0, at));
    int second = dos_mkdir(destination);
    // Either try may be the one that made it: the first when the parents existed, the second when
    // the loop had to supply them. After a successful first try the second fails, so both results
    // are needed.
    bool created = first == dos_ok || second == dos_ok;
    write_log_line(
        state, std::string(created ? log_created_directory : log_directory_exists) + destination);
}

// The four bytes lie in the script in this order, and each read moves on to the next, so the
// statements cannot be swapped.
void namepos_step(EngineState& state, InstallBlock& block) {
    block.name_column = next_arg_byte(state);
    block.name_row = next_arg_byte(state);
    block.name_fg = next_arg_byte(state);
    block.name_bg = next_arg_byte(state);
}

// One file of a COPY: names that would make too long a destination path
// are passed over without notice.
void copy_one(EngineState& state, const InstallBlock& block, const std::string& directory,
              const std::string& n) {
    if (!copy_path_fits(block.destination, n)) return;
    show_file_name(block.name_column, block.name_row, block.name_fg, block.name_bg, n);
    std::string target = block.destination + "\\" + n;
    // A declined overwrite keeps its line; a copy that failed gets none.
    if (copy_file(directory + n, target, true) != CopyOutcome::failed)
        write_log_line(state, std::string(log_copied_file) + target);
}

void copy_step(EngineState& state, InstallBlock& block) {
    std::string spec = upper_without_blanks(next_arg_string(state));
    SplitSpec split = split_spec(spec);
    // The label is checked before the pattern is searched, or the search would list the files of
    // whatever disk is in the drive.
    check_disk_label(block, spec);
    if (spec.find('*') == std::string::npos) {
        copy_one(state, block, split.directory, (split.name + split.extension).substr(0, 12));
        return;
    }
    // The search hands over bare names, so copy_one puts the directory of the spec back in front
    // of each.
    for_each_plain_file(
        spec, [&](const std::string& name) { copy_one(state, block, split.directory, name); });
}

}  // namespace

void check_disk_label(InstallBlock& block, std::string_view spec) {
    if (block.expected_label.empty() || block.label_checked) return;
    // "A:\X.TXT" gives "A:"; a spec without a colon takes the first two characters of the current
    // path.
    std::string drive = spec.find(':') != std::string_view::npos ? std::string(spec.substr(0, 2))
                                                                 : dos_current_path().substr(0, 2);
    // The label is read afresh on each pass, so a disk changed while the dialog waits is noticed.
    while (without_blanks(volume_label(drive)) != block.expected_label) {
        if (error_dialog(code_wrong_label, block.expected_label) != answer_retry) abort_install();
    }
    block.label_checked = true;
}

void show_file_name(std::uint8_t column, std::uint8_t row, std::uint8_t fg, std::uint8_t bg,
                    std::string_view name) {
    name = name.substr(0, 12);
    if (column == 0 || row == 0) return;
    host::console_goto(column, row);
    set_colours(fg, bg);
    // Twelve blanks wipe the previous name; without them README.TXT written over INSTALL.EXE would
    // keep a trailing E. Writing them moves the cursor, hence the second goto.
    host::console_write("            ");
    host::console_goto(column, row);
    host::console_write(name);
}

void step_installfiles(EngineState& state) {
    InstallBlock block;
    // Reading each sub-step also sets the argument indexes, so every handler takes its own
    // arguments. A block without ENDINSTALL runs on to the end of the step table, where read_step
    // ends the program with a script fault.
    for_each_block_step(state, [&](Opcode opcode) {
        switch (opcode) {
            case Opcode::DISKLABEL:
                disklabel_step(state, block);
                break;
            case Opcode::DESTDIR:
                destdir_step(state, block);
                break;
            case Opcode::NAMEPOS:
                namepos_step(state, block);
                break;
            case Opcode::COPY:
                copy_step(state, block);
                break;
            case Opcode::EXTRACT:
                extract_step(state, block);
                break;
            case Opcode::ENDINSTALL:
                // The step pointer stays on ENDINSTALL, and run_script's own advance then moves to
                // the step behind it.
                return false;
            default:
                break;
        }
        return true;
    });
}
