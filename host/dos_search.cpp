// Find first / find next on the emulated drives: the directory is listed
// through the descriptor its resolution holds, and every name found is
// resolved as a DOS path of its own before it is reported, so that a
// search offers only what the machine's other calls can then reach; the
// volume label comes from the machine's drive record.
#include "host/dos_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "host/dos_faults.h"
#include "host/dos_files.h"
#include "host/dos_machine.h"
#include "host/wildcard.h"

namespace {

// Host names of `dir` that match `pattern`, in the order the host gives
// them, without "." and "..".
std::vector<std::string> matching_names(const ResolvedPath& dir, const std::string& pattern) {
    std::vector<std::string> names;
    int fd = host_open_at(dir.target_dir, dir.target_name, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return names;
    DIR* d = fdopendir(fd);
    if (!d) {
        ::close(fd);
        return names;
    }
    while (const dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != ".." && wildcard_match(pattern, name)) names.push_back(name);
    }
    closedir(d);
    return names;
}

// The entry of host name `name` as the machine sees it, by resolving the
// search's directory text with the name. False for a name no DOS path can
// give (a separator in it) and for whatever resolution refuses: a control
// character or wildcard in the name, a link that leads out of the drive or
// nowhere. Such entries do not match; they are not errors of the search.
bool resolve_found(const std::string& directory, const std::string& name, DosFindEntry& entry) {
    if (name.find('\\') != std::string::npos) return false;
    ResolvedPath resolved;
    if (dos_resolve(directory + name, resolved) != dos_ok || !resolved.exists ||
        resolved.entry_name != name)
        return false;
    struct stat st;
    if (host_stat_at(resolved.target_dir, resolved.target_name, st) != 0) return false;
    entry.name = name;
    entry.attributes = dos_attributes_of(resolved, st);
    entry.size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
    entry.modified = st.st_mtime;
    return true;
}

}  // namespace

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
        const std::string directory = path.substr(0, path.size() - pattern.size());
        const unsigned optional_bits = attr_hidden | attr_system | attr_directory;
        for (const std::string& name : matching_names(dir, pattern)) {
            DosFindEntry found;
            if (!resolve_found(directory, name, found)) continue;
            if ((found.attributes & optional_bits & ~attributes) != 0) continue;
            state.entries.push_back(std::move(found));
        }
    }
    return dos_find_next(state, entry);
}

int dos_find_next(DosFindState& state, DosFindEntry& entry) {
    if (state.next >= state.entries.size()) return dos_no_more_files;
    entry = state.entries[state.next++];
    return dos_ok;
}
