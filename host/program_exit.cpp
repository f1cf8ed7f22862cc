// The listeners of the process's end.
#include "host/program_exit.h"

#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

constexpr int listener_limit = 8;
ExitListener listeners[listener_limit] = {};
int listener_count = 0;
bool exiting = false;

}  // namespace

void on_program_exit(ExitListener listener) {
    if (listener_count < listener_limit) listeners[listener_count++] = listener;
}

void exit_program(int status) {
    // A listener that fails and ends the program itself must not start the
    // round again.
    if (!exiting) {
        exiting = true;
        for (int i = 0; i < listener_count; ++i) listeners[i](status);
    }
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace host
