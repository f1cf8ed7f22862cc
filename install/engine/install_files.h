// The INSTALLFILES block: makes the destination directory, checks the
// source disk's volume label, and copies or extracts files into the
// destination, showing each file's name and logging what it does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "install/engine/engine_state.h"

// The state of one INSTALLFILES block; every block starts afresh.
struct InstallBlock {
    std::string expected_label;    // label the source disk must carry; empty = no check
    bool label_checked = false;    // found right once in this block; not tested again
    std::string destination;       // destination directory
    std::uint8_t name_column = 0;  // where show_file_name writes; 0 = names not shown
    std::uint8_t name_row = 0;
    std::uint8_t name_fg = 7;
    std::uint8_t name_bg = 1;
};

// INSTALLFILES (93): runs the sub-steps DISKLABEL, DESTDIR, NAMEPOS, COPY
// and EXTRACT up to ENDINSTALL, on which step_pointer is left; other
// opcodes inside the block are skipped. (Declared with the other handlers in
// step_handlers.h.)
void step_installfiles(EngineState& state);

// Shows `name` (cut to 12 characters) in a 12-character field at (column,
// row) in (fg, bg); nothing when column or row is 0.
void show_file_name(std::uint8_t column, std::uint8_t row, std::uint8_t fg, std::uint8_t bg,
                    std::string_view name);

// Before the first COPY or EXTRACT after a DISKLABEL: until the disk in the
// spec's drive (or the current drive) carries the expected label, dialog 222
// (Enter checks again, Esc quits). Then label_checked is set.
void check_disk_label(InstallBlock& block, std::string_view spec);
