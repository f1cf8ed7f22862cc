// Path resolution on the emulated drives, current drive and directories,
// free space. Everything a DOS path reaches stays inside its drive's host
// directory: components are matched one by one, ".." is handled on the DOS
// side, and any symbolic link met on the way is followed only when its
// target still lies inside the drive.
#include "host/dos_drives.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "host/dos_errors.h"
#include "host/dos_faults.h"
#include "host/dos_machine.h"
#include "host/dos_path.h"

namespace fs = std::filesystem;

namespace {

// DOS reports free space through 16-bit cluster and sector counts, which
// tops out just below 2 GB; programs of the time compare against this.
constexpr std::int64_t dos_free_space_limit = 2147483647;

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_folded(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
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

bool has_wildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

std::string join_host(const std::string& root, const std::vector<std::string>& components) {
    std::string path = root;
    for (const std::string& c : components) {
        if (path.empty() || path.back() != '/') path += '/';
        path += c;
    }
    return path;
}

// The host name in `dir` that `name` stands for: an exact match when there
// is one, otherwise the first case-insensitive match in byte order (so the
// choice does not depend on the directory's order). Empty when none.
std::string find_entry(const std::string& dir, const std::string& name) {
    struct stat st;
    if (lstat(join_host(dir, {name}).c_str(), &st) == 0) return name;
    DIR* d = opendir(dir.c_str());
    if (!d) return "";
    std::string best;
    while (dirent* e = readdir(d)) {
        std::string candidate = e->d_name;
        if (candidate == "." || candidate == "..") continue;
        if (same_folded(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    closedir(d);
    return best;
}

bool inside_root(const std::string& real_root, const std::string& path) {
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    if (ec) return false;
    const std::string& text = real.string();
    if (real_root == "/") return true;
    return text == real_root ||
           (text.size() > real_root.size() && text.compare(0, real_root.size(), real_root) == 0 &&
            text[real_root.size()] == '/');
}

bool is_directory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct DriveAccess {
    DriveRecord* record = nullptr;
    std::string real_root;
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
    if (ec || !is_directory(real.string())) return dos_drive_not_ready;
    access.record = &record;
    access.real_root = real.string();
    return dos_ok;
}

// Steps into directory `name` below `components`, or up for "..".
int enter(const DriveAccess& drive, std::vector<std::string>& components, const std::string& name) {
    if (name == ".") return dos_ok;
    if (name == "..") {
        if (components.empty()) return dos_path_not_found;
        components.pop_back();
        return dos_ok;
    }
    if (has_bad_name_char(name)) return dos_path_not_found;
    std::string dir = join_host(drive.real_root, components);
    std::string actual = find_entry(dir, name);
    if (actual.empty()) return dos_path_not_found;
    std::string path = join_host(dir, {actual});
    if (!is_directory(path) || !inside_root(drive.real_root, path)) return dos_path_not_found;
    components.push_back(actual);
    return dos_ok;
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

    bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
    bool names_directory = rest.empty() || rest.back() == '\\' || rest.back() == '/';
    std::vector<std::string> parts = split_components(rest, "\\/");
    std::vector<std::string> components;
    if (!absolute) {
        // The remembered current directory may have vanished or been
        // replaced by a link since it was entered; walk it again.
        for (const std::string& c : drive.record->current_dir)
            if (enter(drive, components, c) != dos_ok) return dos_path_not_found;
    }
    std::string last;
    bool has_last = !names_directory && !parts.empty();
    if (has_last) {
        last = parts.back();
        parts.pop_back();
    }
    for (const std::string& part : parts)
        if (int code = enter(drive, components, part)) return code;

    if (last_name) {
        *last_name = last;
    } else if (!has_last || last == "." || last == "..") {
        if (has_last)
            if (int code = enter(drive, components, last)) return code;
        out.exists = true;
    } else {
        if (has_wildcard(last) || has_bad_name_char(last)) return dos_file_not_found;
        std::string dir = join_host(drive.real_root, components);
        std::string actual = find_entry(dir, last);
        if (!actual.empty()) {
            std::string path = join_host(dir, {actual});
            struct stat st;
            // A link is taken only when it ends inside the drive; a dangling
            // one could otherwise create a file wherever it points.
            if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
                !inside_root(drive.real_root, path))
                return dos_path_not_found;
            out.exists = true;
            components.push_back(actual);
        } else {
            components.push_back(last);
        }
    }
    out.components = components;
    out.host_path = join_host(drive.real_root, components);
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

int dos_current_drive() { return dos_machine().current_drive; }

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
    if (!resolved.exists || !is_directory(resolved.host_path)) return dos_path_not_found;
    dos_machine().drives[resolved.drive - 1].current_dir = resolved.components;
    return dos_ok;
}

std::int64_t dos_free_space(int drive) {
    DriveAccess access;
    int number = 0;
    if (open_drive(drive, access, number) != dos_ok) return -1;
    if (access.record->free_bytes) return std::min(*access.record->free_bytes, dos_free_space_limit);
    struct statvfs fs_info;
    if (statvfs(access.real_root.c_str(), &fs_info) != 0) return -1;
    long double bytes = static_cast<long double>(fs_info.f_bavail) * fs_info.f_frsize;
    if (bytes > dos_free_space_limit) return dos_free_space_limit;
    return static_cast<std::int64_t>(bytes);
}
