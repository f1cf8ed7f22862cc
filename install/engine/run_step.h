// The script steps that hand the run over to something outside the
// interpreter and read their own arguments for it: RUN and RUNSHELL (another
// program), MENU (the choice screen, with the MENUITEM steps after it) and
// VIEW (the text viewer). Their handlers are declared in step_handlers.h.
#pragma once

#include <vector>

#include "install/engine/engine_state.h"
#include "install/screen/choice_screen.h"
#include "install/screen/text_viewer.h"

// Reads the MENUITEM steps after a MENU step, leaving step_pointer on the
// first step that is not a MENUITEM (the end of the list, consumed and never
// run). Items after the tenth are passed over without being read.
std::vector<ChoiceItem> read_choice_items(EngineState& state);

// The viewer's colours from the engine state, its lines of the message
// table and the engine's error dialog.
ViewerSettings viewer_settings(const EngineState& state);
