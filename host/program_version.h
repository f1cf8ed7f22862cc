// The version of the programs and tools built from this tree, for their
// --version lines.
#pragma once

namespace host {

// "3.2", the project's version.
const char* program_version();

}  // namespace host
