// Whole-file reads and writes for the install-script tool.
#include "tools/install-script/program_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

// Reads files whole into memory and writes them whole by way of a temporary file. Failures come
// back as false with a message in `error`, which is left alone on success. write_whole_file
// renames its finished temporary over the target as the last step, so a failed write leaves an
// earlier file there as it was. file_mode supplies permission bits in the form that
// write_whole_file takes.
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
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and
    // must be asked before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

bool write_whole_file(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      unsigned mode, std::string& error) {
    const std::string temporary = path + ".tmp-install-script";
    // Sits beside the target so that the rename stays within one directory. O_TRUNC clears any
    // leftover of the same name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal before any byte was written only means trying again.
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        // A short write is no error: with 10 bytes to go and 4 taken, the next pass writes the
        // other 6.
        done += static_cast<std::size_t>(put);
    }
    // fchmod needs the open descriptor, and close can still report a write error, so the rename
    // comes last.
    if (::fchmod(fd, mode & 07777) != 0 || ::close(fd) != 0 ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

unsigned file_mode(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0644;
    // Drops the file type bits: 0100755 for a regular file becomes 0755.
    return info.st_mode & 07777;
}
