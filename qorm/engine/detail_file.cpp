// The detail file is a tmpfile(): it has no name on disk from the moment it
// is made, so it disappears however the run ends.
#include "qorm/engine/detail_file.h"

std::FILE* detail_file = nullptr;

bool open_detail_file() {
    close_detail_file();
    detail_file = std::tmpfile();
    return detail_file != nullptr;
}

void close_detail_file() {
    if (detail_file != nullptr) std::fclose(detail_file);
    detail_file = nullptr;
}
