// DOS error codes of the emulated machine: the numbers the installer's
// dialogs know, listed once with their names, and the mapping from host
// errno values to them.
#pragma once

#include <string>

// Every operation of the emulated machine returns one of these (0 = done).
// The numbers below 100 are DOS function error codes; 101 and up are the
// I/O error numbers of the file routines, which the installer's dialogs
// share with them. ORDER DOSERR: dos_error_name lists the same codes.
enum DosError : int {
    dos_ok = 0,
    dos_invalid_function = 1,     // operation not supported by this machine
    dos_file_not_found = 2,       // the last component of a path does not exist
    dos_path_not_found = 3,       // a directory on the way is missing, or the path leaves its drive
    dos_too_many_open_files = 4,  // the host refused another descriptor
    dos_access_denied = 5,        // permission, read-only file, directory exists, not a file
    dos_invalid_handle = 6,       // the handle is not open
    dos_not_enough_memory = 8,
    dos_bad_format = 11,       // the host cannot run a program of this format
    dos_invalid_drive = 15,    // the drive letter is not mounted (or is no letter)
    dos_not_same_device = 17,  // rename across drives
    dos_no_more_files = 18,    // find first / find next found nothing (more)
    dos_general_failure = 31,  // a host error with no closer DOS meaning
    dos_file_exists = 80,      // create-new of an existing name
    dos_disk_full = 101,       // disk write error: a write stored fewer bytes than asked
    dos_file_not_open = 103,
    dos_write_protected = 150,  // read-only host file system
    dos_drive_not_ready = 152,  // the drive's host directory is missing or unreachable
    dos_data_error = 154,       // host I/O error
    dos_seek_error = 156,
    dos_unknown_media = 157,
    dos_sector_not_found = 158,
    dos_device_write_fault = 160,
};

// The DOS code for a host errno value. ENOENT maps to dos_file_not_found;
// callers that know a directory on the way is missing report
// dos_path_not_found themselves. Unknown values give dos_general_failure.
DosError dos_error_from_errno(int host_errno);

// A short English name of a code ("file not found"), for messages and test
// output; "error N" for numbers that are not in the list above.
std::string dos_error_name(int code);
