// Files and directories of the emulated DOS machine: open, create, read,
// write, seek and close through handles, date and time of open files,
// attributes, delete, rename, make and remove directories. Paths are DOS
// paths resolved by dos_resolve (dos_drives.h), and each operation works on
// the directories that resolution holds open, never on a host path; every
// operation returns a DOS code (dos_errors.h) and never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/stat.h>

#include "host/dos_drives.h"

// Where a file of the drives is: the directory it was opened or created
// in, held open, and its name there (a link inside the drive as the link).
// An operation on an entry acts in that directory, whatever the file's DOS
// path leads to by then.
struct DosEntry {
    int drive = 0;
    HostDir dir;
    std::string name;
};

// An open file. Plain value; dos_close releases it (a handle that is never
// closed keeps its host descriptor until the program ends).
struct DosFile {
    int fd = -1;
    int drive = 0;
    std::string host_path;  // where the file was when opened, for messages
    DosEntry entry;         // where it was opened; kept by those who need it after the close
    bool is_open() const { return fd >= 0; }
};

// Access modes of the open call (function 3Dh).
enum class DosAccess { read_only = 0, write_only = 1, read_write = 2 };

// Seek origins (function 42h).
enum class DosSeek { from_start = 0, from_current = 1, from_end = 2 };

// Modification time of a file, to the host's precision.
struct DosFileTime {
    std::int64_t seconds = 0;  // since 1970-01-01 UTC
    std::int32_t nanoseconds = 0;
};

// Opens an existing file. dos_file_not_found, dos_path_not_found,
// dos_access_denied (a directory, a device or pipe, or a read-only file
// opened for writing),
// dos_write_protected (write access on a read-only file system), and the
// codes of dos_resolve.
int dos_open(const std::string& path, DosAccess access, DosFile& file);

// Creates a file for reading and writing, emptying an existing one
// (function 3Ch). dos_access_denied when an existing file is read-only or a
// directory. `attributes` may hold attr_read_only (dir_search.h): the file
// is then read-only for later opens, while this handle can still write.
int dos_create(const std::string& path, DosFile& file, unsigned attributes = 0);

// Creates a file that must not exist yet (function 5Bh): dos_file_exists
// when it does.
int dos_create_new(const std::string& path, DosFile& file);

// Creates a new file with a unique name in `directory` (function 5Ah, "C:\X\"
// or "C:\X"); `dos_path` receives its full DOS path.
int dos_create_temp(const std::string& directory, DosFile& file, std::string& dos_path);

// Reads up to `size` bytes; `got` = bytes read (0 at the end of the file).
int dos_read(DosFile& file, void* buffer, std::size_t size, std::size_t& got);

// Writes `size` bytes; `written` = bytes stored. When fewer than `size`
// could be stored (a full disk) the result is dos_disk_full, with `written`
// telling how many made it. A write of no bytes sets the end of the file at
// the current position, as DOS does.
int dos_write(DosFile& file, const void* buffer, std::size_t size, std::size_t& written);

// Moves the file position; `position` = the new position from the start.
int dos_seek(DosFile& file, std::int64_t offset, DosSeek origin, std::int64_t& position);

// Closes the file. dos_invalid_handle when it was not open. The handle is
// closed afterwards in every case.
int dos_close(DosFile& file);

// Date and time of an open file (function 5700h / 5701h).
int dos_get_file_time(const DosFile& file, DosFileTime& time);
int dos_set_file_time(const DosFile& file, const DosFileTime& time);

// Gives `to` the host permission bits of `from` (so that a copied program
// stays runnable), and always the owner's write permission (a copy is never
// read-only). Host-only helper; DOS has no such call.
int dos_copy_permissions(const DosFile& from, const DosFile& to);

// Attributes of a file or directory (function 4300h), as dir_search.h's
// attr_* bits, and setting them (4301h): only attr_read_only changes the
// host (it removes or restores the write permission); the other bits are
// accepted and ignored.
int dos_get_attributes(const std::string& path, unsigned& attributes);
int dos_set_attributes(const std::string& path, unsigned attributes);

// Deletes a file (function 41h). dos_access_denied for a read-only file or a
// directory, dos_file_not_found when it does not exist.
int dos_delete(const std::string& path);

// Deletes the file at `entry` (a file this program made, such as a
// temporary one, known by where it made it), with dos_delete's codes.
int dos_delete(const DosEntry& entry);

// Renames or moves a file or directory within one drive (function 56h).
// dos_not_same_device across drives, dos_access_denied when `to` exists.
int dos_rename(const std::string& from, const std::string& to);

// Like dos_rename, but an existing file `to` is replaced in one step, so
// that at every moment either the old or the new file is there (a copy
// written under a temporary name and then put in place). dos_access_denied
// when `to` is a directory or a read-only file. Host-only helper.
int dos_replace_file(const std::string& from, const std::string& to);

// The same for the file at `from` (a temporary file, known by where it was
// made): it moves from that directory, so that a directory on its DOS path
// exchanged in the meantime cannot make it be looked for elsewhere.
int dos_replace_file(const DosEntry& from, const std::string& to);

// The DOS attributes of what `resolved` leads to, whose status is `st`
// (the directory search gives its entries these). Host-only helper.
unsigned dos_attributes_of(const ResolvedPath& resolved, const struct stat& st);

// Makes a directory (function 39h). dos_access_denied when the name exists
// (as DOS reports it), dos_path_not_found when its parent is missing.
int dos_mkdir(const std::string& path);

// Removes an empty directory (function 3Ah). dos_access_denied when it is
// not empty, is the current directory of its drive or is the root.
int dos_rmdir(const std::string& path);
