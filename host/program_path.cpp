// The running program's path, from /proc/self/exe with links resolved.
#include "host/program_path.h"

#include <climits>
#include <cstdlib>

// Lets realpath allocate the result, which is freed once copied into a string; program_directory
// then cuts that string after its last slash.
std::string program_path() {
    char* resolved = realpath("/proc/self/exe", nullptr);
    if (resolved == nullptr) return {};
    std::string path = resolved;
    std::free(resolved);
    return path;
}

std::string program_directory() {
    std::string path = program_path();
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "./";
    // The + 1 keeps the slash: "/opt/app/install" gives "/opt/app/", and "/install" gives "/".
    return path.substr(0, slash + 1);
}
