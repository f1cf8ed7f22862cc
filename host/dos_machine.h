// The emulated DOS machine of the installer: which host directory stands for
// each drive letter, the current drive and the current directory of every
// drive, volume labels, the DOS version, free-space overrides, the logical
// drive map of a one-floppy machine and the BIOS reset flag word. One
// machine serves the process; tests configure it from a table of their own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/dos_faults.h"

// Drives are numbered as DOS numbers them for the disk functions:
// 1 = A: ... 26 = Z:. Where an operation accepts 0 it means the current drive.
inline constexpr int dos_drive_count = 26;

struct DriveRecord {
    std::string host_root;     // absolute host directory of the drive; empty = not mounted
    bool create_root = false;  // make host_root (and its parents) when first needed
    // Current directory below the root as host-held component names
    // ("qorm", "SUB"); empty = the root.
    std::vector<std::string> current_dir;
    std::string label;                       // volume label, at most 11 characters; empty = none
    std::optional<std::int64_t> free_bytes;  // reported instead of the file system's free space
};

// Everything the machine needs from its surroundings, so that tests can
// build a machine without touching the process environment.
struct DosConfig {
    std::array<DriveRecord, dos_drive_count> drives;  // index 0 = A:
    std::string host_cwd;                             // host directory the program was started in
    int version_major = 6;
    int version_minor = 22;
    bool shared_floppy = false;  // A: and B: are one physical drive
    std::vector<DosFault> faults;
    std::optional<std::int64_t> free_reserve;  // INSTALL_FREE_RESERVE (host/free_reserve.h)
    std::vector<std::string> warnings;         // configuration problems, for the caller to print
    std::vector<std::string> errors;           // settings the machine cannot run with
    // The first INSTALL_DRIVE_<L> that names no directory; the process's
    // machine is not started with it.
    std::string mount_problem;
};

// The state of the running machine.
struct DosMachine {
    std::array<DriveRecord, dos_drive_count> drives;  // index 0 = A:
    int current_drive = 1;                            // 1 = A:
    int version_major = 6;
    int version_minor = 22;
    bool shared_floppy = false;
    int floppy_owner = 1;                // the letter (1 = A, 2 = B) that owns the shared drive
    std::vector<int> floppy_selections;  // every dos_set_logical_drive_map, in order
    std::uint16_t reset_flag = 0;        // BIOS word 0040:0072
    DosFaultPlan faults;
    std::optional<std::int64_t> free_reserve;  // nullopt: the file system's default
};

// Looks up one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

// Builds the configuration from environment variables:
//   INSTALL_DRIVE_<L>=DIR  mounts drive L at DIR; INSTALL_DRIVE_<L>= (empty) unmounts it.
//   By default A: is `program_dir` (the install disk) and C: is
//   ${XDG_DATA_HOME:-$HOME/.local/share}/qorm/drive_c, created when first needed.
//   INSTALL_LABEL_<L>=TEXT  volume label of drive L (cut to 11 characters).
//   INSTALL_FREE_<L>=N      free bytes reported for drive L.
//   INSTALL_DOS_VERSION=M.N DOS version (default 6.22; "3.3" means 3.30).
//   INSTALL_SHARED_FLOPPY=1 A: and B: are one physical floppy drive; B: then
//                           shows A:'s directory and label unless mounted.
//   INSTALL_FAULT=op:n:code[,...]  see dos_faults.h.
//   INSTALL_FREE_RESERVE=N[K|M|G]  room that writing files leaves free on the
//                           host file system (host/free_reserve.h).
// Values that cannot be used are ignored with a line in `warnings`, except
// an INSTALL_FREE_RESERVE that is not a byte count: a line in `errors`.
DosConfig dos_config_from_environment(const EnvironmentLookup& lookup,
                                      const std::string& program_dir, const std::string& host_cwd);

// The process's machine. The first call configures it from the process
// environment, the program's directory and the host's current directory,
// and prints configuration warnings to standard error (so call it once
// before the terminal is taken over); a mount problem and configuration
// errors are printed as one line each and end the process with status 2.
DosMachine& dos_machine();

// Replaces the process's machine by one built from `config` (tests, and
// dos_machine's first call). The current drive is the drive whose root holds
// config.host_cwd (the longest match) with the matching current directory;
// otherwise A:\. Every other drive starts in its root. Open files are not
// affected.
void dos_machine_reset(const DosConfig& config);

// Mounting after start-up (tests). dos_mount gives the drive a root and
// puts its current directory at the root; an empty dir unmounts it.
void dos_mount(int drive, const std::string& host_dir);

// The DOS version (function 30h).
struct DosVersion {
    int major = 6;
    int minor = 22;
};
DosVersion dos_version();

// An environment variable of the host as DOS programs see it (COMSPEC and
// the like); empty when it is not set.
std::string dos_environment_value(const std::string& name);

// Logical drive map (IOCTL 440Eh): 0 when `drive` (1 = A, 2 = B) has no
// second letter on this machine, otherwise the letter number that owns the
// physical drive now. Drives other than A and B always give 0.
int dos_get_logical_drive_map(int drive);

// IOCTL 440Fh: makes `drive` the owner of its physical drive. Recorded in
// floppy_selections. Returns dos_ok, or dos_invalid_drive when the drive has
// no second letter.
int dos_set_logical_drive_map(int drive);

// The BIOS reset flag word at 0040:0072 (1234h warm start, 1200h cold).
// Storing it restarts nothing on this host.
std::uint16_t bios_reset_flag();
void set_bios_reset_flag(std::uint16_t value);
