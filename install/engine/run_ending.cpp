// The exit status of each ending.
#include "install/engine/run_ending.h"

int exit_status(RunEnding ending) {
    switch (ending) {
        case RunEnding::completed:
        case RunEnding::restarted:
            return 0;
        case RunEnding::quit:
            return 1;
        case RunEnding::start_problem:
            return 2;
        case RunEnding::keys_ran_out:
            return 3;
        case RunEnding::script_fault:
            return 201;
    }
    // Reached only by a value that is no enumerator. Leaving out a default lets compilers warn
    // when a new ending has no case.
    return 201;
}

std::string ending_description(int status) {
    switch (status) {
        case 0:
            return "completed";
        case 1:
            return "quit after an error dialog";
        case 2:
            return "start-up problem";
        case 3:
            return "no more keys";
        case 201:
            return "script fault";
        default:
            break;
    }
    // Covers 129 to 192, so 143 reads as signal 15. Status 128 and anything from 193 up that has
    // no case above get the plain "ended".
    if (status > signal_status_base && status < signal_status_base + 65)
        return "ended by signal " + std::to_string(status - signal_status_base);
    return "ended";
}
