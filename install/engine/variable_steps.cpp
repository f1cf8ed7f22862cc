// The steps that set the script variables and the text test on them.
#include "host/upper_case.h"
#include "install/engine/script_args.h"
#include "install/engine/step_handlers.h"

namespace {

void set_user_var(EngineState& state, int n) {
    state.variables.user_vars[n - 1] = next_arg_string(state);
}

}  // namespace

void step_setvar1(EngineState& state) {
    set_user_var(state, 1);
}
void step_setvar2(EngineState& state) {
    set_user_var(state, 2);
}
void step_setvar3(EngineState& state) {
    set_user_var(state, 3);
}
void step_setvar4(EngineState& state) {
    set_user_var(state, 4);
}
void step_setvar5(EngineState& state) {
    set_user_var(state, 5);
}
void step_setvar6(EngineState& state) {
    set_user_var(state, 6);
}

void step_findbootdrive(EngineState& state) {
    find_boot_drive(state);
}

// The text a is already substituted; a name still in it came in with a
// value, and then a is taken to be that variable's stored value, as the
// directory values stand (not read again).
void step_testcontains(EngineState& state) {
    std::string a = next_arg_string(state);
    const std::string b = next_arg_string(state);
    const auto& names = script_variable_names();
    for (int i = 0; i < script_variable_count; ++i) {
        if (a.find(names[i]) != std::string::npos) a = script_variable(state.variables, i);
    }
    state.contains_flag = !a.empty() && upper_case(a).find(upper_case(b)) != std::string::npos;
}
