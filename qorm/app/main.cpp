// qorm, the C cross-reference utility.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "qorm/engine/driver.h"

int main(int argc, char** argv) {
    // The report is written in many small pieces: a larger buffer saves
    // system calls. A terminal keeps its own buffering, since the usage
    // pause and the learning dialogue talk to the user through it.
    static char report_buffer[1 << 16];
    if (!isatty(fileno(stdout))) std::setvbuf(stdout, report_buffer, _IOFBF, sizeof report_buffer);
    const int status = run_qorm(argc, argv);
    // The system takes back the symbol store at exit; freeing it one node
    // at a time is a noticeable share of a large run.
    std::fflush(stdout);
    std::_Exit(status);
}
