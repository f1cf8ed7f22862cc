// qorm, the C cross-reference utility.
#include <cstdio>
#include <cstdlib>

#include "qorm/app/driver.h"
#include "qorm/engine/checked_output.h"

int main(int argc, char** argv) {
    // Every write of the report is checked, so that a full disk or a broken
    // pipe ends the run with status 1 instead of a cut report and status 0.
    // The stream keeps a terminal's line buffering (the usage pause and the
    // learning dialogue talk to the user through it) and gives anything else
    // a large buffer, the report being written in many small pieces.
    check_standard_output();
    const int status = run_qorm(argc, argv);
    // The system takes back the symbol store at exit; freeing it one node
    // at a time is a noticeable share of a large run.
    if (std::fflush(stdout) != 0) write_failed("the standard output");
    std::_Exit(status);
}
