// copy_file: the questions first, then the blocks through a temporary file
// that replaces the destination only once the whole source is in it.
#include "install/engine/copy_file.h"

#include <string>

#include "host/dir_search.h"
#include "host/dos_errors.h"
#include "host/dos_files.h"
#include "host/free_reserve.h"
#include "host/tracked_temporary.h"
#include "install/engine/error_dialog.h"
#include "install/engine/interpreter.h"
#include "install/engine/logical_drive.h"
#include "install/engine/path_text.h"

namespace {

constexpr std::size_t copy_block = 2048;
// On a one-floppy machine, the letter named in the path becomes the owner of
// the drive before each access.
void select_drive_of(const std::string& path) {
    if (path.find("A:\\") != std::string::npos) select_logical_drive(1);
    if (path.find("B:\\") != std::string::npos) select_logical_drive(2);
}

void open_source(const std::string& source, DosFile& file) {
    while (dos_open(source, DosAccess::read_only, file) != dos_ok) {
        if (error_dialog(2, source) != answer_retry) abort_install();
    }
}

// Copies the open source into a new temporary file beside destination and
// puts it in destination's place. Returns 0 or the DOS code of the failure,
// after which no temporary file remains and destination is untouched.
int copy_through_temporary(const std::string& source, DosFile& in, const std::string& destination) {
    // DOS would refuse to create over a read-only file or a directory;
    // asking first spares writing a copy that could not be put in place.
    unsigned attributes = 0;
    if (dos_get_attributes(destination, attributes) == dos_ok &&
        (attributes & (attr_read_only | attr_directory)) != 0)
        return dos_access_denied;

    DosFile out;
    std::string temporary;
    TrackedTemporary tracked;
    if (int code = tracked.create(
            out, [&] { return dos_create_temp(directory_of(destination), out, temporary); }))
        return code;
    FreeReserveWatch reserve;

    unsigned char buffer[copy_block];
    int code = dos_ok;
    for (;;) {
        select_drive_of(source);
        std::size_t got = 0;
        if ((code = dos_read(in, buffer, sizeof buffer, got)) != dos_ok) break;
        select_drive_of(destination);
        if (got == 0) break;
        std::size_t written = 0;
        code = check_free_reserve(reserve, out, got, got < sizeof buffer);
        if (code == dos_ok) code = dos_write(out, buffer, got, written);
        if (code == dos_ok && written != got) code = dos_disk_full;
        if (code != dos_ok) break;
    }
    if (code == dos_ok) {
        DosFileTime time;
        if (dos_get_file_time(in, time) == dos_ok) dos_set_file_time(out, time);
        dos_copy_permissions(in, out);
    }
    int close_code = dos_close(out);
    if (code == dos_ok) code = close_code;
    // One step, so that a failure leaves the old destination in place
    // rather than no file at all. The rename and the delete go by where the
    // temporary file was made: its directory's DOS path may lead elsewhere
    // by now, and the file must not stay behind.
    if (code == dos_ok) code = dos_replace_file(tracked.entry(), destination);
    if (code != dos_ok) dos_delete(tracked.entry());
    return code;
}

}  // namespace

CopyOutcome copy_file(std::string_view source_path, std::string_view destination_path, bool ask) {
    const std::string source = tidy_path(source_path);
    const std::string destination = tidy_path(destination_path);
    for (;;) {
        DosFile in;
        open_source(source, in);
        if (ask) {
            DosFile existing;
            if (dos_open(destination, DosAccess::read_only, existing) == dos_ok) {
                dos_close(existing);
                int answer = error_dialog(code_file_exists, destination);
                if (answer == answer_no) {
                    dos_close(in);
                    return CopyOutcome::declined;
                }
                if (answer == answer_quit) abort_install();
            }
        }
        int code = copy_through_temporary(source, in, destination);
        dos_close(in);
        if (code == dos_ok) return CopyOutcome::copied;
        int answer = error_dialog(code, destination);
        if (answer == answer_quit) abort_install();
        if (answer != answer_retry) return CopyOutcome::failed;
        ask = false;  // the user has already agreed to replace it
    }
}
