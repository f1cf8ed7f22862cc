// Checked output streams. Standard output goes through a stream of our own
// (glibc lets a program give stdout another stream) so that each buffer the
// C library hands down is checked where the system call answers, instead of
// at a flush the code may never reach.
#include "qorm/engine/checked_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

ssize_t write_standard_output(void* cookie, const char* data, std::size_t size) {
    const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(cookie));
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            write_failed("the standard output");
        }
        done += static_cast<std::size_t>(wrote);
    }
    return static_cast<ssize_t>(size);
}

std::string temporary_directory() {
    const char* named = std::getenv("TMPDIR");
    if (named != nullptr && *named != '\0') return named;
    return P_tmpdir;
}

}  // namespace

void write_failed(const char* what) {
    const int error = errno;
    std::fprintf(stderr, "ERROR: can't write %s: %s\n", what, std::strerror(error));
    std::fflush(stderr);
    std::_Exit(write_failure_status);
}

void check_standard_output() {
    const int fd = STDOUT_FILENO;
    const bool terminal = isatty(fd) != 0;
    cookie_io_functions_t functions{};
    functions.write = write_standard_output;
    std::FILE* checked =
        fopencookie(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)), "w", functions);
    if (checked == nullptr) return;  // no memory for a stream: stdout stays as it is
    static char report_buffer[1 << 16];
    if (terminal)
        std::setvbuf(checked, nullptr, _IOLBF, BUFSIZ);
    else
        std::setvbuf(checked, report_buffer, _IOFBF, sizeof report_buffer);
    std::fflush(stdout);
    stdout = checked;
}

std::FILE* open_temporary_file() {
    const std::string directory = temporary_directory();
    // An unnamed file where the system has them; otherwise a named one,
    // removed at once.
    int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::string name = directory + "/qormXXXXXX";
        fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return nullptr;
        ::unlink(name.c_str());
    }
    std::FILE* file = fdopen(fd, "w+b");
    if (file == nullptr) ::close(fd);
    return file;
}

void check_temporary_stream(std::FILE* stream) {
    if (stream != nullptr && std::ferror(stream)) write_failed("the temporary file");
}
