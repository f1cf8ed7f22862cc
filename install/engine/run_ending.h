// How a run of the installer ends, and the exit status each ending gives,
// so that a script or a CI job that runs the installer can tell them apart.
#pragma once

#include <string>

enum class RunEnding {
    completed,      // END, or past the last step of the table: 0
    restarted,      // COLDBOOT or WARMBOOT (the host is not restarted): 0
    quit,           // the installation ended by a quit after an error dialog: 1
    start_problem,  // the machine, the terminal or the command line unusable: 2
    keys_ran_out,   // headless run whose INSTALL_KEYS ran out: 3
    script_fault,   // an index of the script outside its table: 201
};

int exit_status(RunEnding ending);

// Statuses from 128 up are left for an end by signal N (128 + N).
inline constexpr int signal_status_base = 128;

// What a status says, in words, for reports such as the transcript:
// "completed", "quit after an error dialog", "ended by signal 15", ...
std::string ending_description(int status);
