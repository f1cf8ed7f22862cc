// The one engine state of the program.
#include "install/engine/engine_state.h"

namespace {
EngineState state;
}

EngineState& engine_state() {
    return state;
}

void reset_engine_state() {
    state = EngineState{};
}
