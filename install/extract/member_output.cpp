// Buffered, all-or-nothing writing of one extracted member.
#include "install/extract/member_output.h"

#include <string>

#include "host/dir_search.h"
#include "host/dos_errors.h"
#include "host/dos_files.h"
#include "host/free_reserve.h"
#include "host/tracked_temporary.h"

bool skip_member = false;

namespace {

struct Output {
    std::string path;       // where the member belongs
    std::string temporary;  // its DOS path; the file itself is reached through `tracked`
    DosFile file;
    std::uint8_t bytes[2048];
    int position = 0;
    int error = dos_ok;  // first failed write
    TrackedTemporary tracked;
    FreeReserveWatch reserve;
};
Output output;

void flush(bool last) {
    if (output.position == 0) return;
    if (output.error == dos_ok && output.file.is_open()) {
        std::size_t written = 0;
        int code = check_free_reserve(output.reserve, output.file, output.position, last);
        if (code == dos_ok) code = dos_write(output.file, output.bytes, output.position, written);
        if (code == dos_ok && written != static_cast<std::size_t>(output.position))
            code = dos_disk_full;
        output.error = code;
    }
    output.position = 0;
}

}  // namespace

int member_create(std::string_view directory, std::string_view file_name, bool ask) {
    output.path = std::string(directory) + std::string(file_name);
    output.position = 0;
    output.error = dos_ok;
    output.reserve = FreeReserveWatch{};
    DosFile existing;
    if (ask && dos_open(output.path, DosAccess::read_only, existing) == dos_ok) {
        dos_close(existing);
        return member_exists_code;
    }
    unsigned attributes = 0;
    if (dos_get_attributes(output.path, attributes) == dos_ok &&
        (attributes & (attr_read_only | attr_directory)) != 0)
        return dos_access_denied;
    return output.tracked.create(output.file, [directory] {
        return dos_create_temp(std::string(directory), output.file, output.temporary);
    });
}

void member_write_byte(std::uint8_t byte) {
    if (skip_member) return;
    output.bytes[output.position++] = byte;
    if (output.position == static_cast<int>(sizeof output.bytes)) flush(false);
}

int member_close(bool complete) {
    if (!output.file.is_open()) {
        output.position = 0;
        return dos_ok;
    }
    if (complete && !skip_member) flush(true);
    output.position = 0;
    int code = output.error;
    int close_code = dos_close(output.file);
    if (code == dos_ok) code = close_code;
    // One step, so that a failure leaves the file the member replaces in
    // place rather than no file at all. Both calls go by where the temporary
    // file was made, which its directory's DOS path may no longer lead to.
    if (complete && code == dos_ok) code = dos_replace_file(output.tracked.entry(), output.path);
    if (!complete || code != dos_ok) dos_delete(output.tracked.entry());
    output.tracked.forget();
    return code;
}
