// The script assembler: turns the text form of an install script into the
// 28,174-byte script image that the engine runs (steps, argument pool and
// strings laid out in order, branch targets computed from labels, the
// standard message table).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "install/engine/script_image.h"

struct AssemblyResult {
    bool ok = false;
    ScriptImage image{};              // complete when ok
    std::vector<std::string> errors;  // "file:line: message", in line order
};

// Assembles `source`; `file_name` only names the source in messages. Every
// error is reported (a table that would overflow included) and no image is
// given when there is one.
AssemblyResult assemble_script(std::string_view source, std::string_view file_name);
