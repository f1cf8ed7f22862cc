// The handlers of the script steps, one function per opcode, all of one
// signature so that the opcode table can hold them. A handler reads its
// arguments with next_arg_byte / next_arg_string from state and may move
// state.step_pointer (branches, blocks). Each handler is defined in the file
// of its step family and listed in opcode_table.cpp.
#pragma once

#include "install/engine/engine_state.h"

using StepHandler = void (*)(EngineState& state);

// Control flow.
void step_end(EngineState& state);
void step_call(EngineState& state);
void step_return(EngineState& state);
void step_jumpifkey(EngineState& state);
void step_callifexit(EngineState& state);
void step_callifcontains(EngineState& state);
void step_callifexists(EngineState& state);

// Screen.
void step_background(EngineState& state);
void step_clearscreen(EngineState& state);
void step_repaint(EngineState& state);
void step_topline(EngineState& state);
void step_bottomline(EngineState& state);
void step_text(EngineState& state);
void step_window(EngineState& state);
void step_closewindow(EngineState& state);
void step_clearwindow(EngineState& state);
void step_viewcolours(EngineState& state);
void step_statuscolours(EngineState& state);

// Keyboard, time and sound.
void step_waitkey(EngineState& state);
void step_input(EngineState& state);
void step_delay(EngineState& state);
void step_beep(EngineState& state);

// Variables and tests.
void step_setvar1(EngineState& state);
void step_setvar2(EngineState& state);
void step_setvar3(EngineState& state);
void step_setvar4(EngineState& state);
void step_setvar5(EngineState& state);
void step_setvar6(EngineState& state);
void step_findbootdrive(EngineState& state);
void step_testcontains(EngineState& state);
void step_testexists(EngineState& state);

// Files, directories, space, DOS version, restart.
void step_writefile(EngineState& state);
void step_chdir(EngineState& state);
void step_delete(EngineState& state);
void step_setspace(EngineState& state);
void step_checkspace(EngineState& state);
void step_dosversion(EngineState& state);
void step_coldboot(EngineState& state);
void step_warmboot(EngineState& state);

// Steps of other modules (each defined in its module's file).
void step_openlog(EngineState& state);       // install log
void step_installfiles(EngineState& state);  // INSTALLFILES block
void step_modifyfile(EngineState& state);    // MODIFYFILE block
void step_run(EngineState& state);           // RUN
void step_runshell(EngineState& state);      // RUNSHELL
void step_menu(EngineState& state);          // MENU, the choice screen
void step_view(EngineState& state);          // VIEW, the text viewer
