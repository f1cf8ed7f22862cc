// Names and argument kinds of the opcodes, for the assembler and the trace.
#include <algorithm>
#include <array>
#include <iterator>

#include "install/engine/opcodes.h"

namespace {

// ORDER OP
constexpr OpcodeInfo infos[] = {
    {Opcode::BACKGROUND, "BACKGROUND", "SBB"},
    {Opcode::CLEARSCREEN, "CLEARSCREEN", ""},
    {Opcode::RUN, "RUN", "S"},
    {Opcode::DELAY, "DELAY", "B"},
    {Opcode::TOPLINE, "TOPLINE", "BBS"},
    {Opcode::BOTTOMLINE, "BOTTOMLINE", "BBS"},
    {Opcode::TEXT, "TEXT", "BBBBS"},
    {Opcode::WAITKEY, "WAITKEY", "BBBB"},
    {Opcode::OPENLOG, "OPENLOG", "S"},
    {Opcode::SETSPACE, "SETSPACE", "BBBBBBBB"},
    {Opcode::CHECKSPACE, "CHECKSPACE", "S"},
    {Opcode::MODIFYFILE, "MODIFYFILE", ""},
    {Opcode::INSERTLINE, "INSERTLINE", "S"},
    {Opcode::DISABLEMATCH, "DISABLEMATCH", "S"},
    {Opcode::BACKUPNAME, "BACKUPNAME", "S"},
    {Opcode::APPENDLINE, "APPENDLINE", "S"},
    {Opcode::DISABLEPREFIX, "DISABLEPREFIX", "S"},
    {Opcode::TARGETFILE, "TARGETFILE", "S"},
    {Opcode::PATHADD, "PATHADD", "S"},
    {Opcode::ENDMODIFY, "ENDMODIFY", ""},
    {Opcode::CALL, "CALL", "T"},
    {Opcode::RETURN, "RETURN", ""},
    {Opcode::JUMPIFKEY, "JUMPIFKEY", "BT"},
    {Opcode::REPAINT, "REPAINT", ""},
    {Opcode::CHDIR, "CHDIR", "S"},
    {Opcode::DOSVERSION, "DOSVERSION", "BB"},
    {Opcode::COLDBOOT, "COLDBOOT", ""},
    {Opcode::WARMBOOT, "WARMBOOT", ""},
    {Opcode::VIEW, "VIEW", "S"},
    {Opcode::BEEP, "BEEP", "B"},
    {Opcode::FINDBOOTDRIVE, "FINDBOOTDRIVE", ""},
    {Opcode::WRITEFILE, "WRITEFILE", "SL"},
    {Opcode::WINDOW, "WINDOW", "BBBBBBBBBBBBBBBSS"},
    {Opcode::CLOSEWINDOW, "CLOSEWINDOW", ""},
    {Opcode::INPUT, "INPUT", "BBBBBS"},
    {Opcode::INSTALLFILES, "INSTALLFILES", ""},
    {Opcode::DISKLABEL, "DISKLABEL", "S"},
    {Opcode::DESTDIR, "DESTDIR", "S"},
    {Opcode::NAMEPOS, "NAMEPOS", "BBBB"},
    {Opcode::COPY, "COPY", "S"},
    {Opcode::EXTRACT, "EXTRACT", "S"},
    {Opcode::ENDINSTALL, "ENDINSTALL", ""},
    {Opcode::MENU, "MENU", "BBBBBBBBBBB"},
    {Opcode::MENUITEM, "MENUITEM", "SST"},
    {Opcode::ENDMENU, "ENDMENU", ""},
    {Opcode::SETVAR1, "SETVAR1", "S"},
    {Opcode::SETVAR2, "SETVAR2", "S"},
    {Opcode::SETVAR3, "SETVAR3", "S"},
    {Opcode::RUNSHELL, "RUNSHELL", "S"},
    {Opcode::VIEWCOLOURS, "VIEWCOLOURS", "BB"},
    {Opcode::STATUSCOLOURS, "STATUSCOLOURS", "BB"},
    {Opcode::CALLIFEXIT, "CALLIFEXIT", "TBB"},
    {Opcode::SETVAR4, "SETVAR4", "S"},
    {Opcode::SETVAR5, "SETVAR5", "S"},
    {Opcode::SETVAR6, "SETVAR6", "S"},
    {Opcode::TESTCONTAINS, "TESTCONTAINS", "SS"},
    {Opcode::CALLIFCONTAINS, "CALLIFCONTAINS", "T"},
    {Opcode::DELETE, "DELETE", "S"},
    {Opcode::CLEARWINDOW, "CLEARWINDOW", ""},
    {Opcode::TESTEXISTS, "TESTEXISTS", "S"},
    {Opcode::CALLIFEXISTS, "CALLIFEXISTS", "T"},
    {Opcode::END, "END", ""},
};
// The array takes its size from its initialiser, so a forgotten line would otherwise go unnoticed.
// The count also backs opcode_infos(), whose callers get a bare pointer and rely on opcode_count
// for the length.
static_assert(std::size(infos) == opcode_count, "ORDER OP: one entry per opcode");

// Compares each entry with the one before it, starting at index 1. Equal values fail as well, so
// an opcode cannot be listed twice. Gaps are fine: ENDMODIFY (74) followed by CALL (77) passes.
// Only the opcode field is compared; the name and the argument kinds have to be matched to it by
// hand.
constexpr bool in_enum_order() {
    for (std::size_t i = 1; i < std::size(infos); ++i) {
        if (static_cast<int>(infos[i - 1].opcode) >= static_cast<int>(infos[i].opcode))
            return false;
    }
    return true;
}
static_assert(in_enum_order(), "ORDER OP: entries ascend like the enum");

// Slots start out null, and only bytes that have an entry are filled: byte 55 points to the first
// entry, byte 75 stays null and byte 199 points to the last. The pointers refer to infos itself,
// which must therefore keep static storage.
constexpr std::array<const OpcodeInfo*, 256> build_index() {
    std::array<const OpcodeInfo*, 256> index{};
    for (const OpcodeInfo& info : infos) index[static_cast<std::uint8_t>(info.opcode)] = &info;
    return index;
}
constexpr std::array<const OpcodeInfo*, 256> by_byte = build_index();

}  // namespace

// Points to the first entry. No end marker follows the last one, so a caller must stop after
// opcode_count entries.
const OpcodeInfo* opcode_infos() {
    return infos;
}

// A byte cannot exceed 255 and the index has 256 slots, so no range check is needed.
const OpcodeInfo* find_opcode(std::uint8_t byte) {
    return by_byte[byte];
}

// A linear search that compares whole names: "RUN" does not find RUNSHELL, and "run" finds
// nothing.
const OpcodeInfo* find_opcode_by_name(std::string_view name) {
    const auto found = std::find_if(std::begin(infos), std::end(infos),
                                    [&](const OpcodeInfo& info) { return info.name == name; });
    // The end position is not an entry and must not be read, so it is turned into nullptr.
    return found == std::end(infos) ? nullptr : found;
}
