// Files and directories on the emulated drives. Every call acts on the
// directories dos_resolve holds open, by one name and without following a
// link, so that nothing a walk refused can be reached in the meantime.
// DOS's read-only attribute is the host's owner-write permission (see
// host_read_only_at).
#include "host/dos_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/dir_search.h"
#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "host/dos_faults.h"
#include "host/dos_machine.h"

namespace {

int last_error() {
    return dos_error_from_errno(errno);
}

// The file at `fd` as the handle that open and create hand out: blocking
// from here on (it was opened without blocking, so that a pipe or device
// that took the place of a file cannot stall the installer).
int hand_out(int fd, const ResolvedPath& resolved, DosFile& file) {
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.fd = fd;
    file.drive = resolved.drive;
    file.host_path = resolved.host_path;
    file.entry = DosEntry{resolved.drive, resolved.entry_dir, resolved.entry_name};
    return dos_ok;
}

// The status of what `resolved` leads to.
int stat_target(const ResolvedPath& resolved, struct stat& st) {
    if (int error = host_stat_at(resolved.target_dir, resolved.target_name, st))
        return dos_error_from_errno(error);
    return dos_ok;
}

bool read_only_target(const ResolvedPath& resolved, const struct stat& st) {
    return host_read_only_at(resolved.target_dir, resolved.target_name, st);
}

// What an existing entry means for a call that would write it: only plain
// writable files may be written.
int check_writable(const ResolvedPath& resolved) {
    struct stat st;
    if (int code = stat_target(resolved, st)) return code;
    if (!S_ISREG(st.st_mode) || read_only_target(resolved, st)) return dos_access_denied;
    return dos_ok;
}

// The name is created only where it does not exist (O_EXCL never follows
// anything); an existing file is opened as it is and emptied only once the
// open descriptor shows it is a plain writable file.
int create_file(const std::string& path, DosFile& file, bool must_be_new) {
    file = DosFile{};
    if (int fault = dos_take_fault(DosFaultOp::create)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved))
        return code == dos_file_not_found ? dos_path_not_found : code;
    if (resolved.components.empty() || resolved.target_name.empty())
        return dos_access_denied;  // the root, or a directory
    if (resolved.exists) {
        if (must_be_new) return dos_file_exists;
        if (int code = check_writable(resolved)) return code;
    }
    const int base = O_RDWR | O_NONBLOCK;
    int fd = -1;
    if (!resolved.exists || must_be_new) {
        fd = host_open_at(resolved.target_dir, resolved.target_name, base | O_CREAT | O_EXCL);
        if (fd >= 0) return hand_out(fd, resolved, file);
        if (errno != EEXIST) return last_error();
        if (must_be_new) return dos_file_exists;
    }
    fd = host_open_at(resolved.target_dir, resolved.target_name, base);
    if (fd < 0) return last_error();
    struct stat st;
    int code = dos_ok;
    if (fstat(fd, &st) != 0)
        code = last_error();
    else if (!S_ISREG(st.st_mode) || read_only_target(resolved, st))
        code = dos_access_denied;
    else if (ftruncate(fd, 0) != 0)
        code = last_error();
    if (code != dos_ok) {
        ::close(fd);
        return code;
    }
    return hand_out(fd, resolved, file);
}

}  // namespace

int dos_open(const std::string& path, DosAccess access, DosFile& file) {
    file = DosFile{};
    if (int fault = dos_take_fault(DosFaultOp::open)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved)) return code;
    if (!resolved.exists) return dos_file_not_found;
    // Directories, devices and pipes are no files to DOS; opening a pipe
    // would also block the installer. Looked at before the open (which a
    // device may notice) and again on the open descriptor.
    struct stat st;
    if (int code = stat_target(resolved, st)) return code;
    if (!S_ISREG(st.st_mode)) return dos_access_denied;
    int flags = O_RDONLY;
    if (access != DosAccess::read_only) {
        if (read_only_target(resolved, st)) return dos_access_denied;
        flags = access == DosAccess::write_only ? O_WRONLY : O_RDWR;
    }
    int fd = host_open_at(resolved.target_dir, resolved.target_name, flags | O_NONBLOCK);
    if (fd < 0) return errno == ENXIO ? dos_access_denied : last_error();
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return dos_access_denied;
    }
    return hand_out(fd, resolved, file);
}

int dos_create(const std::string& path, DosFile& file, unsigned attributes) {
    int code = create_file(path, file, false);
    if (code == dos_ok && (attributes & attr_read_only)) {
        struct stat st;
        if (fstat(file.fd, &st) == 0) fchmod(file.fd, st.st_mode & 07555);
    }
    return code;
}

int dos_create_new(const std::string& path, DosFile& file) {
    return create_file(path, file, true);
}

int dos_create_temp(const std::string& directory, DosFile& file, std::string& dos_path) {
    file = DosFile{};
    dos_path.clear();
    if (int fault = dos_take_fault(DosFaultOp::create)) return fault;
    ResolvedPath dir;
    if (int code = dos_resolve(directory, dir))
        return code == dos_file_not_found ? dos_path_not_found : code;
    HostDir held;
    if (!dir.exists || host_open_dir_at(dir.target_dir, dir.target_name, held) != 0)
        return dos_path_not_found;
    std::string prefix = directory;
    if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/' && prefix.back() != ':')
        prefix += '\\';
    // Names of eight hexadecimal digits, as DOS makes them; the counter and
    // the process id keep two installers in one directory apart.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        char name[16];
        unsigned value = (static_cast<unsigned>(getpid()) << 12) ^ (++counter * 2654435761u);
        std::snprintf(name, sizeof name, "%08X", value);
        int fd = host_open_at(held, name, O_RDWR | O_CREAT | O_EXCL);
        if (fd >= 0) {
            ResolvedPath target = dir;
            target.host_path += (target.host_path.back() == '/' ? "" : "/") + std::string(name);
            target.entry_dir = target.target_dir = held;
            target.entry_name = target.target_name = name;
            hand_out(fd, target, file);
            dos_path = prefix + name;
            return dos_ok;
        }
        if (errno != EEXIST) return last_error();
        if (faccessat(held.fd(), ".", W_OK, 0) != 0) return dos_access_denied;
    }
    return dos_access_denied;
}

int dos_read(DosFile& file, void* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (!file.is_open()) return dos_invalid_handle;
    if (int fault = dos_take_fault(DosFaultOp::read)) return fault;
    ssize_t n;
    do {
        n = ::read(file.fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return last_error();
    got = static_cast<std::size_t>(n);
    return dos_ok;
}

int dos_write(DosFile& file, const void* buffer, std::size_t size, std::size_t& written) {
    written = 0;
    if (!file.is_open()) return dos_invalid_handle;
    if (int fault = dos_take_fault(DosFaultOp::write)) return fault;
    if (size == 0) {
        // A DOS write of no bytes sets the file's end at the position.
        off_t here = lseek(file.fd, 0, SEEK_CUR);
        if (here < 0 || ftruncate(file.fd, here) != 0) return last_error();
        return dos_ok;
    }
    const char* bytes = static_cast<const char*>(buffer);
    while (written < size) {
        ssize_t n = ::write(file.fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int code = last_error();
            return code == dos_ok ? dos_disk_full : code;
        }
        // A write that stores nothing is a full disk, as DOS reports it.
        if (n == 0) return dos_disk_full;
        written += static_cast<std::size_t>(n);
    }
    return dos_ok;
}

int dos_seek(DosFile& file, std::int64_t offset, DosSeek origin, std::int64_t& position) {
    position = 0;
    if (!file.is_open()) return dos_invalid_handle;
    int whence = origin == DosSeek::from_start     ? SEEK_SET
                 : origin == DosSeek::from_current ? SEEK_CUR
                                                   : SEEK_END;
    off_t at = lseek(file.fd, static_cast<off_t>(offset), whence);
    if (at < 0) return last_error();
    position = at;
    return dos_ok;
}

int dos_close(DosFile& file) {
    if (!file.is_open()) return dos_invalid_handle;
    int result = ::close(file.fd);
    int code = result == 0 ? dos_ok : last_error();
    file = DosFile{};
    return code;
}

int dos_get_file_time(const DosFile& file, DosFileTime& time) {
    time = DosFileTime{};
    if (!file.is_open()) return dos_invalid_handle;
    struct stat st;
    if (fstat(file.fd, &st) != 0) return last_error();
    time.seconds = st.st_mtim.tv_sec;
    time.nanoseconds = static_cast<std::int32_t>(st.st_mtim.tv_nsec);
    return dos_ok;
}

int dos_set_file_time(const DosFile& file, const DosFileTime& time) {
    if (!file.is_open()) return dos_invalid_handle;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(time.seconds);
    times[1].tv_nsec = time.nanoseconds;
    if (futimens(file.fd, times) != 0) return last_error();
    return dos_ok;
}

int dos_copy_permissions(const DosFile& from, const DosFile& to) {
    if (!from.is_open() || !to.is_open()) return dos_invalid_handle;
    struct stat st;
    if (fstat(from.fd, &st) != 0) return last_error();
    // The copy stays writable for its owner: DOS gives a copy no read-only
    // attribute, and one that had it would refuse the next copy over it.
    if (fchmod(to.fd, (st.st_mode & 0777) | S_IWUSR) != 0) return last_error();
    return dos_ok;
}

int dos_get_attributes(const std::string& path, unsigned& attributes) {
    attributes = 0;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved)) return code;
    if (!resolved.exists) return dos_file_not_found;
    struct stat st;
    if (int code = stat_target(resolved, st)) return code;
    attributes = dos_attributes_of(resolved, st);
    return dos_ok;
}

unsigned dos_attributes_of(const ResolvedPath& resolved, const struct stat& st) {
    unsigned attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= attr_directory;
    else if (S_ISREG(st.st_mode))
        attributes |= attr_archive;
    else
        attributes |= attr_system;
    if (!resolved.components.empty() && resolved.components.back()[0] == '.')
        attributes |= attr_hidden;
    if (read_only_target(resolved, st)) attributes |= attr_read_only;
    return attributes;
}

int dos_set_attributes(const std::string& path, unsigned attributes) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved)) return code;
    if (!resolved.exists) return dos_file_not_found;
    // Changed through a descriptor: a mode change by name would follow a
    // link put in the file's place.
    int fd = host_open_at(resolved.target_dir, resolved.target_name, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return last_error();
    struct stat st;
    int code = dos_ok;
    if (fstat(fd, &st) != 0) {
        code = last_error();
    } else {
        mode_t mode = st.st_mode & 07777;
        mode = (attributes & attr_read_only) ? (mode & ~0222) : (mode | S_IWUSR);
        if (fchmod(fd, mode) != 0) code = last_error();
    }
    ::close(fd);
    return code;
}

namespace {

// Deletes entry `name` of `dir` itself (a link as the link).
int delete_entry(const HostDir& dir, const std::string& name) {
    if (name.empty()) return dos_access_denied;  // a directory the walk entered
    struct stat st;
    if (int error = host_stat_at(dir, name, st)) return dos_error_from_errno(error);
    if (S_ISDIR(st.st_mode)) return dos_access_denied;
    if (!S_ISLNK(st.st_mode) && host_read_only_at(dir, name, st)) return dos_access_denied;
    if (unlinkat(dir.fd(), name.c_str(), 0) != 0) return last_error();
    return dos_ok;
}

}  // namespace

int dos_delete(const std::string& path) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved)) return code;
    if (!resolved.exists) return dos_file_not_found;
    return delete_entry(resolved.entry_dir, resolved.entry_name);
}

int dos_delete(const DosEntry& entry) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    if (!entry.dir) return dos_file_not_found;
    return delete_entry(entry.dir, entry.name);
}

namespace {

// renameat2's RENAME_NOREPLACE where the file system has it, so that a name
// made in the meantime is not replaced; a plain rename elsewhere.
int rename_entry(const HostDir& from_dir, const std::string& from_name, const ResolvedPath& to,
                 bool replace) {
    const char* to_name = to.entry_name.c_str();
    if (!replace) {
        if (renameat2(from_dir.fd(), from_name.c_str(), to.entry_dir.fd(), to_name,
                      RENAME_NOREPLACE) == 0)
            return dos_ok;
        if (errno != EINVAL && errno != ENOSYS) return last_error();
    }
    if (renameat(from_dir.fd(), from_name.c_str(), to.entry_dir.fd(), to_name) != 0)
        return last_error();
    return dos_ok;
}

// The checks of a destination that `to` names, for a rename from `drive`.
int check_destination(int drive, const ResolvedPath& target, bool replace) {
    if (drive != target.drive) return dos_not_same_device;
    if (target.entry_name.empty()) return dos_access_denied;
    if (target.exists) {
        if (!replace) return dos_access_denied;
        if (int code = check_writable(target)) return code;
    }
    return dos_ok;
}

int rename_checked(const std::string& from, const std::string& to, bool replace) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath source, target;
    if (int code = dos_resolve(from, source)) return code;
    if (int code = dos_resolve(to, target))
        return code == dos_file_not_found ? dos_path_not_found : code;
    if (source.drive != target.drive) return dos_not_same_device;
    if (!source.exists) return dos_file_not_found;
    if (source.entry_name.empty()) return dos_access_denied;
    if (int code = check_destination(source.drive, target, replace)) return code;
    return rename_entry(source.entry_dir, source.entry_name, target, replace);
}

}  // namespace

int dos_rename(const std::string& from, const std::string& to) {
    return rename_checked(from, to, false);
}

int dos_replace_file(const std::string& from, const std::string& to) {
    return rename_checked(from, to, true);
}

int dos_replace_file(const DosEntry& from, const std::string& to) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath target;
    if (int code = dos_resolve(to, target))
        return code == dos_file_not_found ? dos_path_not_found : code;
    struct stat st;
    if (!from.dir || from.name.empty() || host_stat_at(from.dir, from.name, st) != 0)
        return dos_file_not_found;
    if (int code = check_destination(from.drive, target, true)) return code;
    return rename_entry(from.dir, from.name, target, true);
}

int dos_mkdir(const std::string& path) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved))
        return code == dos_file_not_found ? dos_path_not_found : code;
    if (resolved.exists) return dos_access_denied;
    if (mkdirat(resolved.entry_dir.fd(), resolved.entry_name.c_str(), 0777) != 0)
        return last_error();
    return dos_ok;
}

int dos_rmdir(const std::string& path) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved))
        return code == dos_file_not_found ? dos_path_not_found : code;
    if (!resolved.exists) return dos_path_not_found;
    if (resolved.components.empty()) return dos_access_denied;
    struct stat st;
    if (host_stat_at(resolved.entry_dir, resolved.entry_name, st) != 0 || !S_ISDIR(st.st_mode))
        return dos_path_not_found;
    // DOS refuses to remove the current directory of a drive (or one of
    // its ancestors), which would leave the drive standing nowhere.
    const std::vector<std::string>& current = dos_machine().drives[resolved.drive - 1].current_dir;
    if (current.size() >= resolved.components.size() &&
        std::equal(resolved.components.begin(), resolved.components.end(), current.begin()))
        return dos_access_denied;
    if (unlinkat(resolved.entry_dir.fd(), resolved.entry_name.c_str(), AT_REMOVEDIR) != 0)
        return last_error();
    return dos_ok;
}
