// DOS error codes: names and the mapping from host errno values.
#include "host/dos_errors.h"

#include <cerrno>

DosError dos_error_from_errno(int host_errno) {
    switch (host_errno) {
        case 0:
            return dos_ok;
        case ENOENT:
            return dos_file_not_found;
        // A name used as a directory that is not one, or a path the host
        // cannot even walk, is a path DOS would not find.
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return dos_path_not_found;
        case EMFILE:
        case ENFILE:
            return dos_too_many_open_files;
        // DOS reports every refusal of an existing name as access denied:
        // permissions, an existing directory for mkdir, a directory opened
        // as a file, a busy or non-empty directory.
        case EACCES:
        case EPERM:
        case EEXIST:
        case EISDIR:
        case ENOTEMPTY:
        case EBUSY:
        case ETXTBSY:
            return dos_access_denied;
        case EBADF:
            return dos_invalid_handle;
        case ENOMEM:
            return dos_not_enough_memory;
        case ENOEXEC:
            return dos_bad_format;
        case EXDEV:
            return dos_not_same_device;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return dos_disk_full;
        case EROFS:
            return dos_write_protected;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return dos_drive_not_ready;
        case EIO:
            return dos_data_error;
        case ESPIPE:
        case EINVAL:
            return dos_seek_error;
        default:
            return dos_general_failure;
    }
}

std::string dos_error_name(int code) {
    // ORDER DOSERR
    switch (code) {
        case dos_ok:
            return "no error";
        case dos_invalid_function:
            return "invalid function";
        case dos_file_not_found:
            return "file not found";
        case dos_path_not_found:
            return "path not found";
        case dos_too_many_open_files:
            return "too many open files";
        case dos_access_denied:
            return "access denied";
        case dos_invalid_handle:
            return "invalid handle";
        case dos_not_enough_memory:
            return "not enough memory";
        case dos_bad_format:
            return "bad format";
        case dos_invalid_drive:
            return "invalid drive";
        case dos_not_same_device:
            return "not same device";
        case dos_no_more_files:
            return "no more files";
        case dos_general_failure:
            return "general failure";
        case dos_file_exists:
            return "file exists";
        case dos_disk_full:
            return "disk write error";
        case dos_file_not_open:
            return "file not open";
        case dos_write_protected:
            return "disk write-protected";
        case dos_drive_not_ready:
            return "drive not ready";
        case dos_data_error:
            return "data error";
        case dos_seek_error:
            return "seek error";
        case dos_unknown_media:
            return "unknown media type";
        case dos_sector_not_found:
            return "sector not found";
        case dos_device_write_fault:
            return "device write fault";
        default:
            return "error " + std::to_string(code);
    }
}
