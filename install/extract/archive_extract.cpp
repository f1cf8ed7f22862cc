// extract_archive: reads each member's name, creates its file with the
// overwrite question, and expands its code stream into it.
#include "install/extract/archive_extract.h"

#include <cstdlib>
#include <string>

#include "host/dos_errors.h"
#include "host/dos_files.h"
#include "install/engine/engine_state.h"
#include "install/engine/error_dialog.h"
#include "install/engine/install_files.h"
#include "install/engine/install_log.h"
#include "install/engine/interpreter.h"
#include "install/engine/path_text.h"
#include "install/extract/archive_input.h"
#include "install/extract/lzw_codec.h"
#include "install/extract/member_name.h"
#include "install/extract/member_output.h"

namespace {

constexpr int archive_width = 14;

enum class NameRead { name, end, damaged };

// Reads the next member's name after dropping the tail byte the previous
// stream may have left. A name cut short by the end of the archive, or an
// empty one, means the archive is damaged.
NameRead read_member_name(std::string& name) {
    name.clear();
    int b = archive_next_byte();
    if (b == 0) b = archive_next_byte();
    if (b < 0) return NameRead::end;
    while (b != 0) {
        if (b < 0) return NameRead::damaged;
        if (name.size() < member_name_limit) name.push_back(static_cast<char>(b));
        b = archive_next_byte();
    }
    return name.empty() ? NameRead::damaged : NameRead::name;
}

// Creates the member's output with the overwrite question.
void create_member(const std::string& path, const std::string& file_name) {
    bool ask = true;
    for (;;) {
        skip_member = false;
        int code = member_create(path, ask);
        int answer = error_dialog(code, file_name);
        if (answer == answer_no) {
            skip_member = true;
        } else if (answer == answer_yes) {
            ask = false;
            continue;
        } else if (answer == answer_quit) {
            abort_install();
        } else if (answer == answer_retry) {
            continue;
        }
        // A failure that the dialog let pass leaves nothing to write into.
        if (code != 0) skip_member = true;
        return;
    }
}

// Expands the members one after the other; returns the extraction's result.
int extract_members(const std::string& destination, std::uint8_t column, std::uint8_t row,
                    std::uint8_t fg, std::uint8_t bg) {
    std::string name;
    for (;;) {
        NameRead read = read_member_name(name);
        if (read == NameRead::end) return 0;
        if (read == NameRead::damaged) return code_damaged_archive;
        std::string file_name = member_file_name(name);
        show_file_name(column, row, fg, bg, file_name);
        // The directory part is dropped, but a name such as CON or one with a
        // '/' would still reach something other than a plain file.
        if (!is_plain_member_name(file_name)) return code_damaged_archive;
        create_member(destination + file_name, file_name);
        int result = lzw_unpack_with(archive_next_byte, member_write_byte);
        int code = member_close(result == LZW_OK);
        if (result != LZW_OK) return code_damaged_archive;
        if (code != 0) return code;
        // Logged once the member is in place, so that a member that could not
        // be written gets no line, as a failed copy gets none.
        if (!skip_member)
            write_log_line(engine_state(),
                           std::string(log_extracted_file) + destination + file_name);
    }
}

}  // namespace

void* block_allocate(std::uint16_t count) {
    return std::malloc(count);
}
void block_release(void* block, std::uint16_t) {
    std::free(block);
}

int extract_archive(std::string_view archive_path, std::string_view destination_path,
                    std::uint8_t column, std::uint8_t row, std::uint8_t fg, std::uint8_t bg) {
    const std::string archive = tidy_path(archive_path);
    std::string destination = tidy_path(destination_path);
    if (destination.empty() || destination.back() != '\\') destination += '\\';

    DosFile probe;
    while (dos_open(archive, DosAccess::read_only, probe) != dos_ok) {
        if (error_dialog(dos_file_not_found, archive) != answer_retry) abort_install();
    }
    dos_close(probe);

    if (int code = archive_open(archive)) return code;
    if (int code = lzw_open(block_allocate, archive_width, block_release)) {
        archive_close();
        return code;
    }
    int result = extract_members(destination, column, row, fg, bg);
    archive_close();
    lzw_close(block_release);
    return result;
}
