// The path of the running program.
#pragma once

#include <string>

// The absolute path of the running executable with every symbolic link
// resolved (so a program started through a link in bin still finds the files
// that lie beside the real one). Empty when the host cannot tell.
std::string program_path();

// The directory part of program_path(), with its trailing '/'; "./" when the
// path is unknown.
std::string program_directory();
