// Find first / find next on the emulated drives, built on the host
// directory search; the volume label comes from the machine's drive record.
#include "host/dos_search.h"

#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "host/dos_faults.h"
#include "host/dos_files.h"
#include "host/dos_machine.h"
#include "host/wildcard.h"

std::string dos_label_find_name(const std::string& label) {
    if (label.size() <= 8) return label;
    return label.substr(0, 8) + "." + label.substr(8, 3);
}

int dos_find_first(const std::string& path, unsigned attributes, DosFindState& state,
                   DosFindEntry& entry) {
    state = DosFindState{};
    entry = DosFindEntry{};
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath dir;
    std::string pattern;
    if (int code = dos_resolve_parent(path, dir, pattern)) return code;
    if (pattern.empty()) return dos_no_more_files;

    if (attributes == attr_volume) {
        // DOS 3 and later answer a search for the label alone with the
        // label only; mixed with other bits the label is left out, so that
        // a search "with every attribute" never offers it as a file.
        const std::string& label = dos_machine().drives[dir.drive - 1].label;
        std::string shown = dos_label_find_name(label);
        if (!label.empty() && wildcard_match(pattern, shown))
            state.entries.push_back(DosFindEntry{shown, attr_volume, 0, 0});
    } else {
        std::string prefix = dir.host_path;
        if (prefix.back() != '/') prefix += '/';
        for (DirEntry& found : search_directory(prefix, pattern, attributes & ~attr_volume)) {
            if (found.name == "." || found.name == "..") continue;
            unsigned bits = found.attributes;
            if (dos_host_read_only(prefix + found.name)) bits |= attr_read_only;
            state.entries.push_back(
                DosFindEntry{std::move(found.name), bits, found.size, found.modified});
        }
    }
    return dos_find_next(state, entry);
}

int dos_find_next(DosFindState& state, DosFindEntry& entry) {
    if (state.next >= state.entries.size()) return dos_no_more_files;
    entry = state.entries[state.next++];
    return dos_ok;
}
