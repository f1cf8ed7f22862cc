// The main program of qorm: one pass over the modules that the command line
// names, then the report (or the learning dialogue).
#pragma once

// Runs qorm with the process's arguments; returns the exit status (always 0:
// every ending of the run, also after an error, exits with 0).
int run_qorm(int argc, char** argv);
