// Modification times through stat and fstat.
#include "host/file_time.h"

#include <sys/stat.h>

#include "host/dos_path.h"

std::time_t file_modification_time(std::string_view path) {
    struct stat info {};
    // stat follows symbolic links, so a link gives the time of its target.
    if (stat(host_path(path).c_str(), &info) != 0) return -1;
    return info.st_mtime;
}

std::time_t file_modification_time(std::FILE* file) {
    struct stat info {};
    // The null test comes first because fileno needs a valid stream.
    if (file == nullptr || fstat(fileno(file), &info) != 0) return -1;
    return info.st_mtime;
}
