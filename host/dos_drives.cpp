// Path resolution on the emulated drives, current drive and directories,
// free space. Everything a DOS path reaches stays inside its drive's host
// directory: the walk starts from a descriptor of the drive's root and opens
// one name at a time relative to the directory before it, never letting the
// host follow a symbolic link; ".." is handled on the DOS side, and a link
// met on the way is read and walked by the same rules, so it is taken only
// while its target lies inside the drive.
#include "host/dos_drives.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "host/dos_errors.h"
#include "host/dos_faults.h"
#include "host/dos_machine.h"
#include "host/dos_path.h"
#include "host/upper_case.h"
#include "host/wildcard.h"

namespace fs = std::filesystem;

namespace {

// DOS reports free space through 16-bit cluster and sector counts, which
// tops out just below 2 GB; programs of the time compare against this.
constexpr std::int64_t dos_free_space_limit = 2147483647;

// Links followed in one resolution, as many as the host kernel allows; a
// loop of links ends here.
constexpr int link_hop_limit = 40;

bool same_folded(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_case(static_cast<std::uint8_t>(a[i])) !=
            upper_case(static_cast<std::uint8_t>(b[i])))
            return false;
    return true;
}

// Characters that cannot stand in a DOS name: wildcards, the drive colon,
// and control characters (a NUL would also cut the host's path short).
bool has_bad_name_char(const std::string& name) {
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '*' || c == '?' || c == ':') return true;
    }
    return false;
}

std::string join_host(const std::string& root, const std::vector<std::string>& components) {
    std::string path = root;
    for (const std::string& c : components) {
        if (path.empty() || path.back() != '/') path += '/';
        path += c;
    }
    return path;
}

// A directory of the drive as the walk reached it: the host names below the
// root that lead there (links replaced by what they name) and every
// directory on the way, open. ".." inside a link's target goes back along
// these, as the host would take it.
struct Place {
    std::vector<std::string> names;
    std::vector<HostDir> dirs;  // dirs[0] is the root; dirs[i] is reached by names[0..i)
    const HostDir& dir() const { return dirs.back(); }
};

struct Walk {
    Place root;
    // The root's host components, canonical and as configured: an absolute
    // link target must begin with one of them, component by component (so
    // a sibling ".../c2" is no part of a root ".../c").
    std::vector<std::vector<std::string>> root_names;
    int hops = 0;
};

// The host name in `dir` that `name` stands for: an exact match when there
// is one, otherwise the first case-insensitive match in byte order (so the
// choice does not depend on the directory's order). Empty when none.
std::string find_entry(const HostDir& dir, const std::string& name) {
    struct stat st;
    if (host_stat_at(dir, name, st) == 0) return name;
    int fd = host_open_at(dir, "", O_RDONLY | O_DIRECTORY);
    if (fd < 0) return "";
    DIR* d = fdopendir(fd);
    if (!d) {
        ::close(fd);
        return "";
    }
    std::string best;
    while (dirent* e = readdir(d)) {
        std::string candidate = e->d_name;
        if (candidate == "." || candidate == "..") continue;
        if (same_folded(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    closedir(d);
    return best;
}

// Where the symbolic link `name` of `at` points: the place its target
// starts from and the host names to walk from there. False when it points
// outside the drive or the hop limit is reached.
bool link_start(Walk& walk, const Place& at, const std::string& name, Place& from,
                std::vector<std::string>& names) {
    if (++walk.hops > link_hop_limit) return false;
    char buffer[PATH_MAX];
    ssize_t n = readlinkat(at.dir().fd(), name.c_str(), buffer, sizeof buffer);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer)) return false;
    std::string target(buffer, static_cast<std::size_t>(n));
    names = split_components(target, "/");
    if (target[0] != '/') {
        from = at;
        return true;
    }
    for (const std::vector<std::string>& root : walk.root_names) {
        if (names.size() >= root.size() && std::equal(root.begin(), root.end(), names.begin())) {
            names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(root.size()));
            from = walk.root;
            return true;
        }
    }
    return false;
}

bool walk_host(Walk& walk, Place& at, const std::vector<std::string>& names);

// Steps from `at` into the directory of host name `name`, following a link
// that stays inside the drive.
bool enter_host(Walk& walk, Place& at, const std::string& name) {
    if (name == ".") return true;
    if (name == "..") {
        if (at.names.empty()) return false;
        at.names.pop_back();
        at.dirs.pop_back();
        return true;
    }
    HostDir next;
    int error = host_open_dir_at(at.dir(), name, next);
    if (error == 0) {
        at.names.push_back(name);
        at.dirs.push_back(std::move(next));
        return true;
    }
    if ((error != ENOTDIR && error != ELOOP) || !host_is_link_at(at.dir(), name)) return false;
    Place from;
    std::vector<std::string> names;
    if (!link_start(walk, at, name, from, names) || !walk_host(walk, from, names)) return false;
    at = std::move(from);
    return true;
}

bool walk_host(Walk& walk, Place& at, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (!enter_host(walk, at, name)) return false;
    return true;
}

// What entry `name` of `at` leads to: the entry itself, or for a link the
// entry its target names (`target_name` empty when the target is a
// directory the walk entered, which `target` then is). False for a link
// that leads outside the drive or to nothing.
bool follow_entry(Walk& walk, const Place& at, const std::string& name, Place& target,
                  std::string& target_name) {
    if (!host_is_link_at(at.dir(), name)) {
        target = at;
        target_name = name;
        return true;
    }
    Place from;
    std::vector<std::string> names;
    if (!link_start(walk, at, name, from, names)) return false;
    std::string last;
    if (!names.empty() && names.back() != "." && names.back() != "..") {
        last = names.back();
        names.pop_back();
    }
    if (!walk_host(walk, from, names)) return false;
    if (last.empty()) {
        target = std::move(from);
        target_name.clear();
        return true;
    }
    struct stat st;
    if (host_stat_at(from.dir(), last, st) != 0) return false;  // a dangling link
    return follow_entry(walk, from, last, target, target_name);
}

// One DOS-level step of the walk: the component as the host holds it in
// the directory before, and where it leads.
struct Level {
    std::string entry;
    Place place;
};

struct DriveAccess {
    DriveRecord* record = nullptr;
    std::string real_root;
    HostDir root;
};

// The mounted drive `drive` (0 = current) with its root ready for use.
int open_drive(int drive, DriveAccess& access, int& number) {
    DosMachine& machine = dos_machine();
    number = drive == 0 ? machine.current_drive : drive;
    if (number < 1 || number > dos_drive_count) return dos_invalid_drive;
    DriveRecord& record = machine.drives[number - 1];
    if (record.host_root.empty()) return dos_invalid_drive;
    std::error_code ec;
    if (record.create_root && !fs::exists(record.host_root, ec))
        fs::create_directories(record.host_root, ec);
    fs::path real = fs::canonical(record.host_root, ec);
    if (ec) return dos_drive_not_ready;
    int fd = ::open(real.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return dos_drive_not_ready;
    access.record = &record;
    access.real_root = real.string();
    access.root = HostDir::adopt(fd);
    return dos_ok;
}

// Steps into DOS directory `name` below the top of `stack`, or up for "..".
int enter(Walk& walk, std::vector<Level>& stack, const std::string& name) {
    if (name == ".") return dos_ok;
    if (name == "..") {
        if (stack.size() == 1) return dos_path_not_found;
        stack.pop_back();
        return dos_ok;
    }
    if (has_bad_name_char(name)) return dos_path_not_found;
    const Place& at = stack.back().place;
    std::string actual = find_entry(at.dir(), name);
    if (actual.empty()) return dos_path_not_found;
    Place next = at;
    if (!enter_host(walk, next, actual)) return dos_path_not_found;
    stack.push_back(Level{actual, std::move(next)});
    return dos_ok;
}

// The result for a path that names the directory on top of `stack`.
void describe_directory(const std::vector<Level>& stack, ResolvedPath& out) {
    const Level& top = stack.back();
    out.target_dir = top.place.dir();
    out.target_name.clear();
    if (stack.size() == 1) {
        out.entry_dir = top.place.dir();
        out.entry_name.clear();
    } else {
        out.entry_dir = stack[stack.size() - 2].place.dir();
        out.entry_name = top.entry;
    }
}

// The common walk of dos_resolve and dos_resolve_parent. With `last_name`
// set, the last component is not looked up but handed back.
int resolve(const std::string& dos_path, ResolvedPath& out, std::string* last_name) {
    out = ResolvedPath{};
    if (dos_path.find('\0') != std::string::npos) return dos_path_not_found;
    std::string rest = dos_path;
    int requested = 0;
    if (rest.size() >= 2 && rest[1] == ':') {
        requested = dos_drive_number(rest[0]);
        if (requested == 0) return dos_invalid_drive;
        rest = rest.substr(2);
    }
    DriveAccess drive;
    int number = 0;
    if (int code = open_drive(requested, drive, number)) return code;
    out.drive = number;

    Walk walk;
    walk.root.dirs.push_back(drive.root);
    walk.root_names.push_back(split_components(drive.real_root, "/"));
    walk.root_names.push_back(split_components(drive.record->host_root, "/"));
    std::vector<Level> stack{Level{"", walk.root}};

    bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
    bool names_directory = rest.empty() || rest.back() == '\\' || rest.back() == '/';
    std::vector<std::string> parts = split_components(rest, "\\/");
    if (!absolute) {
        // The remembered current directory may have vanished or been
        // replaced by a link since it was entered; walk it again.
        for (const std::string& c : drive.record->current_dir)
            if (enter(walk, stack, c) != dos_ok) return dos_path_not_found;
    }
    std::string last;
    bool has_last = !names_directory && !parts.empty();
    if (has_last) {
        last = parts.back();
        parts.pop_back();
    }
    for (const std::string& part : parts)
        if (int code = enter(walk, stack, part)) return code;

    bool names_file = false;
    if (last_name) {
        *last_name = last;
        describe_directory(stack, out);
    } else if (!has_last || last == "." || last == "..") {
        if (has_last)
            if (int code = enter(walk, stack, last)) return code;
        out.exists = true;
        describe_directory(stack, out);
    } else {
        if (has_wildcards(last) || has_bad_name_char(last)) return dos_file_not_found;
        names_file = true;
        const Place& at = stack.back().place;
        std::string actual = find_entry(at.dir(), last);
        out.entry_dir = at.dir();
        if (!actual.empty()) {
            // A link is taken only when it ends inside the drive; a dangling
            // one could otherwise create a file wherever it points.
            Place target;
            if (!follow_entry(walk, at, actual, target, out.target_name)) return dos_path_not_found;
            out.target_dir = target.dir();
            out.entry_name = actual;
            out.exists = true;
        } else {
            out.entry_name = last;
            out.target_dir = at.dir();
            out.target_name = last;
        }
    }
    for (std::size_t i = 1; i < stack.size(); ++i) out.components.push_back(stack[i].entry);
    if (names_file) out.components.push_back(out.entry_name);
    out.host_path = join_host(drive.real_root, out.components);
    return dos_ok;
}

}  // namespace

int dos_drive_number(char letter) {
    if (letter >= 'a' && letter <= 'z') return letter - 'a' + 1;
    if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 1;
    return 0;
}

int dos_resolve(const std::string& dos_path, ResolvedPath& out) {
    return resolve(dos_path, out, nullptr);
}

int dos_resolve_parent(const std::string& dos_path, ResolvedPath& dir, std::string& name) {
    name.clear();
    int code = resolve(dos_path, dir, &name);
    if (code == dos_ok) dir.exists = true;
    return code;
}

std::string dos_host_path(const std::string& dos_path) {
    ResolvedPath resolved;
    return dos_resolve(dos_path, resolved) == dos_ok ? resolved.host_path : "";
}

int dos_current_drive() {
    return dos_machine().current_drive;
}

int dos_select_drive(int drive) {
    DosMachine& machine = dos_machine();
    if (drive < 1 || drive > dos_drive_count || machine.drives[drive - 1].host_root.empty())
        return dos_invalid_drive;
    machine.current_drive = drive;
    return dos_ok;
}

int dos_get_current_directory(int drive, std::string& dir) {
    dir.clear();
    DosMachine& machine = dos_machine();
    int number = drive == 0 ? machine.current_drive : drive;
    if (number < 1 || number > dos_drive_count || machine.drives[number - 1].host_root.empty())
        return dos_invalid_drive;
    for (const std::string& c : machine.drives[number - 1].current_dir) {
        if (!dir.empty()) dir += '\\';
        dir += c;
    }
    return dos_ok;
}

std::string dos_current_path() {
    std::string dir;
    dos_get_current_directory(0, dir);
    std::string path(1, static_cast<char>('A' + dos_current_drive() - 1));
    return path + ":\\" + dir;
}

int dos_chdir(const std::string& dos_path) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(dos_path, resolved)) return code;
    struct stat st;
    if (!resolved.exists || host_stat_at(resolved.target_dir, resolved.target_name, st) != 0 ||
        !S_ISDIR(st.st_mode))
        return dos_path_not_found;
    dos_machine().drives[resolved.drive - 1].current_dir = resolved.components;
    return dos_ok;
}

std::int64_t dos_free_space(int drive) {
    DriveAccess access;
    int number = 0;
    if (open_drive(drive, access, number) != dos_ok) return -1;
    if (access.record->free_bytes)
        return std::min(*access.record->free_bytes, dos_free_space_limit);
    struct statvfs fs_info;
    if (fstatvfs(access.root.fd(), &fs_info) != 0) return -1;
    long double bytes = static_cast<long double>(fs_info.f_bavail) * fs_info.f_frsize;
    if (bytes > dos_free_space_limit) return dos_free_space_limit;
    return static_cast<std::int64_t>(bytes);
}
