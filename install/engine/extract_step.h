// The EXTRACT sub-step of an INSTALLFILES block: expands one archive into
// the block's destination, with the error dialog and retry on failure.
#pragma once

#include "install/engine/engine_state.h"
#include "install/engine/install_files.h"

// EXTRACT (101): S archive.
void extract_step(EngineState& state, InstallBlock& block);
