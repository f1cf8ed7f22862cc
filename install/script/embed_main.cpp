// Build step: assembles the installer's script source into the C++ source of
// the image that the install program carries.
//   install-script-embed SOURCE OUTPUT.cpp
#include <cstdio>
#include <string>
#include <vector>

#include "install/assembler/carried_image.h"
#include "install/assembler/program_files.h"
#include "install/assembler/script_assembler.h"

// Exits with 2 for a wrong argument count and 1 when reading, assembling or writing fails, so a
// build can stop on any nonzero status.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: install-script-embed SOURCE OUTPUT.cpp\n");
        return 2;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!read_whole_file(argv[1], bytes, error)) {
        std::fprintf(stderr, "install-script-embed: %s\n", error.c_str());
        return 1;
    }
    // The view points into `bytes`, which must stay unchanged while the assembler runs.
    const AssemblyResult result = assemble_script(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), argv[1]);
    // Messages are printed whatever the outcome; `ok` alone decides whether to go on. The output
    // is written after this check, so a script that fails to assemble leaves an existing output
    // file untouched.
    for (const std::string& message : result.errors) std::fprintf(stderr, "%s\n", message.c_str());
    if (!result.ok) return 1;
    const std::string source = carried_image_source(result.image);
    if (!write_whole_file(argv[2], std::vector<std::uint8_t>(source.begin(), source.end()), 0644,
                          error)) {
        std::fprintf(stderr, "install-script-embed: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
