// Reads the volume label through the volume-label search of find first.
#include "install/engine/volume_label.h"

#include "host/dir_search.h"
#include "host/dos_search.h"

std::string volume_label(std::string_view drive) {
    DosFindState state;
    DosFindEntry entry;
    if (dos_find_first(std::string(drive) + "*.*", attr_volume, state, entry) != 0) return "";
    std::string label = entry.name.substr(0, 12);
    if (label.size() > 8 && label[8] == '.') label.erase(8, 1);
    return label;
}
