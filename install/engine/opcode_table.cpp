// The opcode table: which handler runs for each step byte. Opcodes without a
// handler here (and every byte that is no opcode) do nothing when run.
//
// ORDER OP: one line per opcode, in the order of the enum in opcodes.h, so
// that a missing or doubled line fails the size check below. A handler is
// declared in step_handlers.h and defined in the file of its step family;
// nullptr marks a sub-step, which only its block's step reads.
#include "install/engine/opcode_table.h"

#include <array>
#include <iterator>

#include "install/engine/opcodes.h"
#include "install/engine/step_handlers.h"

namespace {

struct HandlerEntry {
    Opcode opcode;
    StepHandler handler;
};

constexpr HandlerEntry handler_entries[] = {
    {Opcode::BACKGROUND, step_background},
    {Opcode::CLEARSCREEN, step_clearscreen},
    {Opcode::RUN, step_run},
    {Opcode::DELAY, step_delay},
    {Opcode::TOPLINE, step_topline},
    {Opcode::BOTTOMLINE, step_bottomline},
    {Opcode::TEXT, step_text},
    {Opcode::WAITKEY, step_waitkey},
    {Opcode::OPENLOG, step_openlog},
    {Opcode::SETSPACE, step_setspace},
    {Opcode::CHECKSPACE, step_checkspace},
    {Opcode::MODIFYFILE, step_modifyfile},
    {Opcode::INSERTLINE, nullptr},     // sub-step: no-op at top level
    {Opcode::DISABLEMATCH, nullptr},   // sub-step
    {Opcode::BACKUPNAME, nullptr},     // sub-step
    {Opcode::APPENDLINE, nullptr},     // sub-step
    {Opcode::DISABLEPREFIX, nullptr},  // sub-step
    {Opcode::TARGETFILE, nullptr},     // sub-step
    {Opcode::PATHADD, nullptr},        // sub-step
    {Opcode::ENDMODIFY, nullptr},      // sub-step
    {Opcode::CALL, step_call},
    {Opcode::RETURN, step_return},
    {Opcode::JUMPIFKEY, step_jumpifkey},
    {Opcode::REPAINT, step_repaint},
    {Opcode::CHDIR, step_chdir},
    {Opcode::DOSVERSION, step_dosversion},
    {Opcode::COLDBOOT, step_coldboot},
    {Opcode::WARMBOOT, step_warmboot},
    {Opcode::VIEW, step_view},
    {Opcode::BEEP, step_beep},
    {Opcode::FINDBOOTDRIVE, step_findbootdrive},
    {Opcode::WRITEFILE, step_writefile},
    {Opcode::WINDOW, step_window},
    {Opcode::CLOSEWINDOW, step_closewindow},
    {Opcode::INPUT, step_input},
    {Opcode::INSTALLFILES, step_installfiles},
    {Opcode::DISKLABEL, nullptr},   // sub-step
    {Opcode::DESTDIR, nullptr},     // sub-step
    {Opcode::NAMEPOS, nullptr},     // sub-step
    {Opcode::COPY, nullptr},        // sub-step
    {Opcode::EXTRACT, nullptr},     // sub-step
    {Opcode::ENDINSTALL, nullptr},  // sub-step
    {Opcode::MENU, step_menu},
    {Opcode::MENUITEM, nullptr},  // sub-step
    {Opcode::ENDMENU, nullptr},   // sub-step
    {Opcode::SETVAR1, step_setvar1},
    {Opcode::SETVAR2, step_setvar2},
    {Opcode::SETVAR3, step_setvar3},
    {Opcode::RUNSHELL, step_runshell},
    {Opcode::VIEWCOLOURS, step_viewcolours},
    {Opcode::STATUSCOLOURS, step_statuscolours},
    {Opcode::CALLIFEXIT, step_callifexit},
    {Opcode::SETVAR4, step_setvar4},
    {Opcode::SETVAR5, step_setvar5},
    {Opcode::SETVAR6, step_setvar6},
    {Opcode::TESTCONTAINS, step_testcontains},
    {Opcode::CALLIFCONTAINS, step_callifcontains},
    {Opcode::DELETE, step_delete},
    {Opcode::CLEARWINDOW, step_clearwindow},
    {Opcode::TESTEXISTS, step_testexists},
    {Opcode::CALLIFEXISTS, step_callifexists},
    {Opcode::END, step_end},
};
static_assert(std::size(handler_entries) == opcode_count, "ORDER OP: one line per opcode");

constexpr std::array<StepHandler, 256> build_table() {
    std::array<StepHandler, 256> table{};
    for (const HandlerEntry& entry : handler_entries) {
        table[static_cast<std::uint8_t>(entry.opcode)] = entry.handler;
    }
    return table;
}

constexpr std::array<StepHandler, 256> opcode_table = build_table();
static_assert(opcode_table.size() == 256, "one slot for every step byte");

}  // namespace

StepHandler handler_of(std::uint8_t opcode) {
    return opcode_table[opcode];
}
