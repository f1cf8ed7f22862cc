// Whole-file reads and writes for the install-script tool.
#include "install/assembler/program_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

// Reads and writes whole files, reporting failure by a false result and an error text. A regular
// or new output goes to a temporary file beside the target, which is renamed over it only after
// the bytes, the mode and the close have succeeded. Links are resolved first, and an existing
// target that is not a regular file is written directly. file_mode gives permission bits in the
// form that write_whole_file takes.
bool read_whole_file(const std::string& path, std::vector<std::uint8_t>& bytes,
                     std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    bytes.clear();
    std::uint8_t buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    // fread returns 0 both at the end of the file and on an error, so only ferror tells them
    // apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

namespace {

bool write_all(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal came before any byte was written, so the same position is tried again; a short
        // write goes on from done.
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// A device, a pipe or a terminal named as the output (-o /dev/stdout) is
// written as it is: renaming a file over it would replace the device node
// and leave the stream without a byte.
bool write_to_special(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0 || !write_all(fd, bytes)) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool write_whole_file(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      unsigned mode, std::string& error) {
    // A symbolic link stays a link: its target is what gets written.
    std::string target = path;
    char resolved[PATH_MAX];
    struct stat link_info {};
    if (::lstat(path.c_str(), &link_info) == 0 && S_ISLNK(link_info.st_mode) &&
        ::realpath(path.c_str(), resolved) != nullptr) {
        target = resolved;
    }
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode)) {
            error = "cannot write " + path + ": it is a directory";
            return false;
        }
        return write_to_special(target, bytes, error);
    }
    // A rename replaces the target in one step only within a file system, so the temporary lies in
    // the target's own directory.
    const std::string temporary = target + ".tmp-install-script";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!write_all(fd, bytes)) {
        // The message is built before close and unlink, which may change errno.
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    // The mode and the close come before the rename, so that when either fails the target still
    // has its old content.
    if (::fchmod(fd, mode & 07777) != 0 || ::close(fd) != 0 ||
        std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

unsigned file_mode(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0644;
    return info.st_mode & 07777;
}
