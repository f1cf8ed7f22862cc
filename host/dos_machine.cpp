// The machine's configuration from the environment, the process's one
// machine, and the small services that are plain state: version, logical
// drive map, BIOS reset flag.
#include "host/dos_machine.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include <unistd.h>

#include "host/dos_errors.h"
#include "host/dos_path.h"
#include "host/free_reserve.h"
#include "host/printable_name.h"
#include "host/program_exit.h"
#include "host/program_path.h"
#include "host/upper_case.h"

namespace fs = std::filesystem;

namespace {

// Null until dos_machine is first called or dos_machine_reset runs. A reset puts a new object here
// and destroys the old one, so a reference from dos_machine() must not be kept across a reset.
std::unique_ptr<DosMachine> the_machine;

// An exit handler, so it reads the_machine directly: going through dos_machine() could configure a
// machine during exit. An empty summary prints nothing.
void print_fault_summary() {
    if (!the_machine) return;
    const std::string summary = dos_fault_summary();
    if (!summary.empty()) std::fprintf(stderr, "install: %s\n", summary.c_str());
}

// `dir` made absolute against `base`, without a trailing '/' (except "/").
std::string absolute_dir(const std::string& dir, const std::string& base) {
    fs::path p(dir);
    if (p.is_relative()) {
        std::error_code ec;
        // With no base, a relative path is taken against the process's own current directory.
        p = base.empty() ? fs::absolute(p, ec) : fs::path(base) / p;
    }
    // Works on the text alone, so the directory need not exist and links are not followed:
    // "/a/b/../c/" becomes "/a/c/", and the loop below drops the last slash.
    std::string text = p.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// The real path of an existing directory, else the text as given.
std::string real_dir(const std::string& dir) {
    // The error_code form keeps a missing directory from throwing; it only makes the given text
    // come back unchanged.
    std::error_code ec;
    fs::path real = fs::canonical(dir, ec);
    return ec ? dir : real.string();
}

std::optional<std::int64_t> parse_byte_count(const std::string& text) {
    // Eighteen digits reach at most 999,999,999,999,999,999, which fits in 64 signed bits, so the
    // loop needs no overflow check. Signs, spaces and suffixes such as "64K" give nullopt.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "6.22" -> 6, 22; "3.3" -> 3, 30 (DOS's minor number has two digits, so
// 3.3 is 3.30); "5" -> 5, 0.
bool parse_version(const std::string& text, int& major, int& minor) {
    std::size_t dot = text.find('.');
    // Without a dot, `dot` is npos and substr takes the whole text as the major number.
    std::string major_text = text.substr(0, dot);
    std::string minor_text = dot == std::string::npos ? "" : text.substr(dot + 1);
    auto digits = [](const std::string& s) {
        for (char c : s)
            if (c < '0' || c > '9') return false;
        return true;
    };
    if (major_text.empty() || major_text.size() > 2 || !digits(major_text)) return false;
    // A dot must be followed by one or two characters: "5" passes but "6." does not, and neither
    // does "6.2.1", whose minor text is "2.1".
    if (dot != std::string::npos && (minor_text.empty() || minor_text.size() > 2)) return false;
    if (!digits(minor_text)) return false;
    // One or two digits are certain here, so stoi cannot throw.
    major = std::stoi(major_text);
    minor = minor_text.empty() ? 0 : std::stoi(minor_text);
    if (minor_text.size() == 1) minor *= 10;
    // "0.5" is refused here although both outputs are already written; the caller uses them only
    // when the result is true.
    return major >= 1;
}

// A variable set to nothing counts as unset. When neither variable helps, the empty result leaves
// C: without a default directory.
std::string default_drive_c(const EnvironmentLookup& lookup) {
    std::optional<std::string> data = lookup("XDG_DATA_HOME");
    if (data && !data->empty()) return *data + "/qorm/drive_c";
    std::optional<std::string> home = lookup("HOME");
    if (home && !home->empty()) return *home + "/.local/share/qorm/drive_c";
    return "";
}

}  // namespace

// Defaults for A: and C: go in first, then the settings of each letter override them, and B: is
// matched to A: last. Problems are collected in the result instead of printed, so the caller
// decides what ends the program.
DosConfig dos_config_from_environment(const EnvironmentLookup& lookup,
                                      const std::string& program_dir, const std::string& host_cwd) {
    DosConfig config;
    config.host_cwd = host_cwd;
    if (!program_dir.empty()) config.drives[0].host_root = absolute_dir(program_dir, host_cwd);
    std::string drive_c = default_drive_c(lookup);
    if (!drive_c.empty()) {
        config.drives[2].host_root = absolute_dir(drive_c, host_cwd);
        config.drives[2].create_root = true;
    }
    for (int i = 0; i < dos_drive_count; ++i) {
        std::string letter(1, static_cast<char>('A' + i));
        DriveRecord& drive = config.drives[i];
        // Unset and empty differ: an unset variable keeps the default directory, an empty one
        // unmounts the drive.
        if (std::optional<std::string> dir = lookup("INSTALL_DRIVE_" + letter)) {
            // Only the default C: may be created on demand; a directory named by the variable must
            // already exist.
            drive.create_root = false;
            drive.host_root = dir->empty() ? "" : absolute_dir(*dir, host_cwd);
            // A drive the person named but that cannot be used would only
            // show up deep inside the screens as a disk error.
            std::error_code ec;
            // Letters run from A to Z and the first problem is kept, so a bad C: hides a bad D:.
            if (!dir->empty() && config.mount_problem.empty()) {
                if (!fs::exists(drive.host_root, ec))
                    config.mount_problem =
                        "INSTALL_DRIVE_" + letter + "=" + *dir + ": no such directory";
                else if (!fs::is_directory(drive.host_root, ec))
                    config.mount_problem =
                        "INSTALL_DRIVE_" + letter + "=" + *dir + ": not a directory";
            }
        }
        if (std::optional<std::string> label = lookup("INSTALL_LABEL_" + letter))
            drive.label = upper_case(label->substr(0, 11));
        if (std::optional<std::string> free = lookup("INSTALL_FREE_" + letter)) {
            if (std::optional<std::int64_t> bytes = parse_byte_count(*free))
                drive.free_bytes = *bytes;
            else
                config.warnings.push_back("INSTALL_FREE_" + letter + "=" + *free +
                                          " is not a byte count; ignored");
        }
    }
    if (std::optional<std::string> version = lookup("INSTALL_DOS_VERSION")) {
        int major = 0, minor = 0;
        if (parse_version(*version, major, minor)) {
            config.version_major = major;
            config.version_minor = minor;
        } else {
            config.warnings.push_back("INSTALL_DOS_VERSION=" + *version +
                                      " is not a version such as 6.22; using 6.22");
        }
    }
    if (std::optional<std::string> shared = lookup("INSTALL_SHARED_FLOPPY")) {
        if (*shared == "1")
            config.shared_floppy = true;
        else if (!shared->empty() && *shared != "0")
            config.warnings.push_back("INSTALL_SHARED_FLOPPY=" + *shared +
                                      " is neither 0 nor 1; ignored");
    }
    // On a one-floppy machine B: is the same drive as A:, so it shows the
    // same disk unless a test mounts something else there.
    if (config.shared_floppy && !lookup("INSTALL_DRIVE_B")) {
        // Done after the loop, so B: picks up what INSTALL_DRIVE_A and INSTALL_LABEL_A set. The
        // label copied here replaces one from INSTALL_LABEL_B. Even an empty INSTALL_DRIVE_B
        // prevents the copy and leaves B: unmounted.
        config.drives[1].host_root = config.drives[0].host_root;
        config.drives[1].label = config.drives[0].label;
    }
    if (std::optional<std::string> reserve = lookup("INSTALL_FREE_RESERVE")) {
        config.free_reserve = parse_free_reserve(*reserve);
        if (!config.free_reserve)
            config.errors.push_back("INSTALL_FREE_RESERVE=" + *reserve +
                                    " is not a byte count such as 65536, 500K, 64M or 2G");
    }
    if (std::optional<std::string> faults = lookup("INSTALL_FAULT")) {
        std::string problem;
        // An empty value plans no faults and gives no warning.
        if (faults->empty()) {
        } else if (std::optional<std::vector<DosFault>> parsed =
                       parse_dos_faults(*faults, problem)) {
            config.faults = *parsed;
        } else {
            config.warnings.push_back("INSTALL_FAULT: " + problem + "; no faults planned");
        }
    }
    return config;
}

// The new machine is completed before it takes the old one's place. The floppy owner, the recorded
// selections and the reset flag are not part of the configuration, so they return to their
// defaults.
void dos_machine_reset(const DosConfig& config) {
    auto machine = std::make_unique<DosMachine>();
    machine->drives = config.drives;
    machine->version_major = config.version_major;
    machine->version_minor = config.version_minor;
    machine->shared_floppy = config.shared_floppy;
    machine->faults.faults = config.faults;
    machine->free_reserve = config.free_reserve;
    for (DriveRecord& drive : machine->drives) drive.current_dir.clear();

    // The drive whose directory holds the host's current directory becomes
    // current, so that "install" started inside a mounted tree sees itself
    // where the person started it.
    std::string cwd = real_dir(config.host_cwd);
    // Length of the longest matching root so far; 0 means none matched, and the current drive
    // stays A:.
    std::size_t best = 0;
    for (int i = 0; i < dos_drive_count; ++i) {
        const std::string& root_text = machine->drives[i].host_root;
        if (root_text.empty() || cwd.empty()) continue;
        std::string root = real_dir(root_text);
        // The character after the prefix must be a slash, or root "/srv/disk" would also claim
        // "/srv/disk2". Root "/" is excepted because its own slash is already in the prefix.
        // Indexing is in range: a cwd that begins with root but differs from it is longer.
        bool inside = cwd == root || (cwd.compare(0, root.size(), root) == 0 &&
                                      (root == "/" || cwd[root.size()] == '/'));
        // For cwd "/srv/disk/sub", root "/srv/disk" (9) beats "/srv" (4) whichever letter comes
        // first. Between equal roots the lower letter wins.
        if (!inside || (best != 0 && root.size() <= best)) continue;
        best = root.size();
        machine->current_drive = i + 1;
        machine->drives[i].current_dir = split_components(cwd.substr(root.size()), "/");
    }
    the_machine = std::move(machine);
}

DosMachine& dos_machine() {
    // A machine already installed by dos_machine_reset is used as it is, and the environment is
    // never read for it.
    if (!the_machine) {
        char buffer[PATH_MAX];
        std::string cwd = getcwd(buffer, sizeof buffer) ? buffer : "";
        EnvironmentLookup lookup = [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            // Keeps unset apart from empty, which the configuration relies on to unmount a drive.
            if (!value) return std::nullopt;
            return std::string(value);
        };
        std::string program_dir = program_path().empty() ? "" : program_directory();
        DosConfig config = dos_config_from_environment(lookup, program_dir, cwd);
        for (const std::string& warning : config.warnings)
            std::fprintf(stderr, "install: %s\n", host::printable_name(warning).c_str());
        // Put in front so that it is printed first, and so that the single test of `errors` below
        // also stops the program for it.
        if (!config.mount_problem.empty())
            config.errors.insert(config.errors.begin(), config.mount_problem);
        for (const std::string& error : config.errors)
            std::fprintf(stderr, "install: %s\n", host::printable_name(error).c_str());
        if (!config.errors.empty()) host::exit_program(2);
        dos_machine_reset(config);
        // Registered before the display's shutdown, so it runs after the
        // terminal is given back and the line is not drawn over.
        if (!config.faults.empty()) std::atexit(print_fault_summary);
    }
    return *the_machine;
}

// Numbers outside 1 to 26 are ignored, including 0, which does not mean the current drive here.
// Label and free-space override stay as they were.
void dos_mount(int drive, const std::string& host_dir) {
    if (drive < 1 || drive > dos_drive_count) return;
    DriveRecord& record = dos_machine().drives[drive - 1];
    record.host_root = host_dir.empty() ? "" : absolute_dir(host_dir, "");
    record.create_root = false;
    record.current_dir.clear();
}

DosVersion dos_version() {
    const DosMachine& machine = dos_machine();
    return DosVersion{machine.version_major, machine.version_minor};
}

// Reads the process environment directly, not through an EnvironmentLookup; unset and empty look
// the same to the caller.
std::string dos_environment_value(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

int dos_get_logical_drive_map(int drive) {
    const DosMachine& machine = dos_machine();
    if (!machine.shared_floppy || (drive != 1 && drive != 2)) return 0;
    return machine.floppy_owner;
}

// A refused call changes and records nothing. An accepted one is recorded even when the drive
// already was the owner.
int dos_set_logical_drive_map(int drive) {
    DosMachine& machine = dos_machine();
    if (!machine.shared_floppy || (drive != 1 && drive != 2)) return dos_invalid_drive;
    machine.floppy_owner = drive;
    machine.floppy_selections.push_back(drive);
    return 0;
}

std::uint16_t bios_reset_flag() {
    return dos_machine().reset_flag;
}

void set_bios_reset_flag(std::uint16_t value) {
    dos_machine().reset_flag = value;
}
