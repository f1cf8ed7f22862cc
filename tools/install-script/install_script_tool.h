// The install-script tool's command line and actions, apart from main so
// that tests can run it in-process.
#pragma once

#include <string>
#include <vector>

// Runs the tool with the arguments after the program name. Messages go to
// standard error; returns the exit status (0 done, 1 any error, 2 a bad
// command line).
int run_install_script_tool(const std::vector<std::string>& args);

// The engine used when no --engine is given: the "install" program in the
// directory of the running tool.
std::string default_engine_path();
