// The install script's instruction set: one enum of every opcode with its
// arguments and effect, and the parallel table of names and argument kinds
// that the assembler and the trace use.
//
// Arguments are read in the order given: B = one byte from next_arg_byte,
// S = one string from next_arg_string, T = a branch target (two bytes, high
// then low, a base-250 step offset). Steps marked "sub-step" do something only
// inside their block; at top level they are no-ops. Every value not listed
// (0..54, 75, 76, 89, 97..99, 103, 107..109, 113, 114, 119, 126, 130..198,
// 200..255) is no operation.
#pragma once

#include <cstdint>
#include <string_view>

// ORDER OP: the enum, opcode_infos (opcode_info.cpp) and handler_entries
// (opcode_table.cpp) list the opcodes in the same order.
enum class Opcode : std::uint8_t {
    BACKGROUND =
        55,  // S pattern, B fg, B bg: new background, line flags cleared, windows closed, painted
    CLEARSCREEN = 56,   // -: reset_screen
    RUN = 57,           // S command: start a program directly
    DELAY = 58,         // B seconds: wait seconds * 1000 ms, product in 16 bits
    TOPLINE = 59,       // B fg, B bg, S text: write_top_line
    BOTTOMLINE = 60,    // B fg, B bg, S text: write_bottom_line
    TEXT = 61,          // B column, B row, B fg, B bg, S text: write_at
    WAITKEY = 62,       // B key x4: wait_for_key_choice, sets last_key
    OPENLOG = 63,       // S file: create the install log
    SETSPACE = 64,      // B digit x8 (least significant first): required_space
    CHECKSPACE = 65,    // S path, read only when required_space > 0: abort on too little free space
    MODIFYFILE = 66,    // block of 67..73 up to ENDMODIFY: rewrite a text file
    INSERTLINE = 67,    // S line: sub-step, line put before the file's lines
    DISABLEMATCH = 68,  // S text: sub-step, lines holding it are disabled
    BACKUPNAME = 69,    // S name: sub-step, name of the backup copy
    APPENDLINE = 70,    // S line: sub-step, line put after the file's lines
    DISABLEPREFIX = 71,  // S text: sub-step, prefix that disables a line
    TARGETFILE = 72,     // S path: sub-step, the file to modify
    PATHADD = 73,        // S directory: sub-step, added to PATH lines
    ENDMODIFY = 74,      // -: ends MODIFYFILE
    CALL = 77,           // T target: subroutine call (nothing with four calls open)
    RETURN = 78,         // -: back to the step after the last call (nothing with none open)
    JUMPIFKEY = 79,      // B key, T target: branch when last_key equals key
    REPAINT = 80,        // -: when background_set, close_all_windows and paint_background
    CHDIR = 81,          // S path: change drive and directory, errors ignored
    DOSVERSION = 82,     // B major, B minor: abort on an older DOS
    COLDBOOT = 83,       // -: restart with memory test (reset flag 1200h)
    WARMBOOT = 84,       // -: restart without memory test (reset flag 1234h)
    VIEW = 85,           // S file: view_file, then close_all_windows
    BEEP = 86,           // B tone: f * 10 Hz for 300 ms
    FINDBOOTDRIVE = 87,  // -: find_boot_drive sets $BOOTDRIVE
    WRITEFILE = 88,      // S file, B count, S line x count: create a text file
    WINDOW = 90,       // B column, row, width, height, fill, frame colour, frame, shadow, top-left,
                       // top-right, bottom-left, bottom-right, horizontal, left side, right side;
                       // S title, S footer: open a pop-up window (nothing read with six open)
    CLOSEWINDOW = 91,  // -: close_top_window
    INPUT =
        92,  // B column, row, length, fg, bg; S initial text: line_input, Enter sets $INPUTRESULT
    INSTALLFILES = 93,  // block of 94, 95, 96, 100, 101 up to ENDINSTALL: copy or extract files
    DISKLABEL = 94,     // S label: sub-step, volume label the source disk must have
    DESTDIR = 95,       // S directory: sub-step, create the destination directory
    NAMEPOS = 96,       // B column, row, fg, bg: sub-step, where file names are shown
    COPY = 100,         // S file or pattern: sub-step, copy to the destination
    EXTRACT = 101,      // S archive: sub-step, extract into the destination
    ENDINSTALL = 102,   // -: ends INSTALLFILES
    MENU = 104,         // B x11 header, then MENUITEM steps: choice_screen
    MENUITEM = 105,     // S label, S value, T target (high above 250: none): one choice after MENU
    ENDMENU = 106,      // -: ends a MENUITEM list
    SETVAR1 = 110,      // S value: $USERVAR1
    SETVAR2 = 111,      // S value: $USERVAR2
    SETVAR3 = 112,      // S value: $USERVAR3
    RUNSHELL = 115,     // S command: start a command through the command interpreter
    VIEWCOLOURS = 116,  // B fg, B bg: viewer text colours
    STATUSCOLOURS = 117,  // B fg, B bg: viewer status colours
    CALLIFEXIT = 118,  // T target, B value, B mode: call on exit_code (0 =, 1 value >=, 2 value <=)
    SETVAR4 = 120,     // S value: $USERVAR4
    SETVAR5 = 121,     // S value: $USERVAR5
    SETVAR6 = 122,     // S value: $USERVAR6
    TESTCONTAINS = 123,    // S text, S part: contains_flag
    CALLIFCONTAINS = 124,  // T target: call when contains_flag
    DELETE = 125,          // S file or pattern: delete files, errors ignored
    CLEARWINDOW = 127,     // -: clear_top_window
    TESTEXISTS = 128,      // S file: exists_flag
    CALLIFEXISTS = 129,    // T target: call when exists_flag
    END = 199,             // -: stop the run
};

inline constexpr int opcode_count = 62;

// How a step is written: its name and its arguments as a string of kinds,
// one letter per argument in reading order: 'B' byte, 'S' string, 'T' target,
// 'L' a count byte followed by that many strings (WRITEFILE). Some steps read
// their arguments only under a condition (CHECKSPACE, WINDOW, CALLIFEXIT,
// WRITEFILE); the kinds give what is read when they do.
struct OpcodeInfo {
    Opcode opcode;
    std::string_view name;
    std::string_view arguments;
};

// The opcode_count entries in ORDER OP.
const OpcodeInfo* opcode_infos();

// The entry of a step byte, or nullptr for a byte that is no opcode.
const OpcodeInfo* find_opcode(std::uint8_t byte);

// The entry with this exact (upper-case) name, or nullptr.
const OpcodeInfo* find_opcode_by_name(std::string_view name);
