// Looks up the handler of a step byte in the opcode table.
#pragma once

#include <cstdint>

#include "install/engine/step_handlers.h"

// The handler that runs for this step byte, or nullptr: the step does nothing.
StepHandler handler_of(std::uint8_t opcode);
