// Modification times of files.
#pragma once

#include <cstdio>
#include <ctime>
#include <string_view>

// The modification time of the file at `path` (a DOS path, see host_path),
// or -1 when it cannot be read.
std::time_t file_modification_time(std::string_view path);

// The modification time of an open file, or -1 when it cannot be read.
std::time_t file_modification_time(std::FILE* file);
