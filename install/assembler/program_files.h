// Whole-file reads and writes for the assembler's users (the build's
// embedding and the install-script tool), with messages fit to show the user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads all of `path`; false with `error` set when it cannot.
bool read_whole_file(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

// Writes `bytes` to `path` through a temporary file beside it, so that a
// failure leaves no half-written file; `mode` gives the permission bits
// (e.g. those of the program copied). A symbolic link is followed and kept;
// an existing device or pipe (such as /dev/stdout) is written directly,
// its mode untouched. False with `error` set on failure.
bool write_whole_file(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      unsigned mode, std::string& error);

// The permission bits of an existing file, or 0644 when they cannot be read.
unsigned file_mode(const std::string& path);
