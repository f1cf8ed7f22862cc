// extract_archive_through: reads each member's name, creates its file with
// the overwrite question, and expands its code stream into it.
#include "install/extract/archive_extract.h"

#include <cstdlib>
#include <string>

#include "host/dos_errors.h"
#include "host/dos_files.h"
#include "install/extract/archive_input.h"
#include "install/extract/lzw_codec.h"
#include "install/extract/member_name.h"
#include "install/extract/member_output.h"

namespace {

constexpr int archive_width = 14;
constexpr int code_damaged_archive = 223;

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

// Creates the member's output with the overwrite question; false when the
// person quits.
bool create_member(const std::string& directory, const std::string& file_name,
                   const ExtractHooks& hooks) {
    bool ask = true;
    for (;;) {
        skip_member = false;
        int code = member_create(directory, file_name, ask);
        ExtractAnswer answer = hooks.report(code, file_name);
        if (answer == ExtractAnswer::no) {
            skip_member = true;
        } else if (answer == ExtractAnswer::yes) {
            ask = false;
            continue;
        } else if (answer == ExtractAnswer::quit) {
            return false;  // only a create that failed asks, so no file is open
        } else if (answer == ExtractAnswer::retry) {
            continue;
        }
        // A failure that the report let pass leaves nothing to write into.
        if (code != 0) skip_member = true;
        return true;
    }
}

// Expands the members one after the other; returns the extraction's result.
int extract_members(const std::string& destination, const ExtractHooks& hooks) {
    std::string name;
    for (;;) {
        NameRead read = read_member_name(name);
        if (read == NameRead::end) return 0;
        if (read == NameRead::damaged) return code_damaged_archive;
        std::string file_name = member_file_name(name);
        hooks.show_name(file_name);
        // The directory part is dropped, but a name such as CON or one with a
        // '/' would still reach something other than a plain file.
        if (!is_plain_member_name(file_name)) return code_damaged_archive;
        if (!create_member(destination, file_name, hooks)) return extract_quit;
        int result = lzw_unpack_with(archive_next_byte, member_write_byte);
        int code = member_close(result == LZW_OK);
        if (result != LZW_OK) return code_damaged_archive;
        if (code != 0) return code;
        // Reported once the member is in place, so that a member that could
        // not be written gets no line, as a failed copy gets none.
        if (!skip_member) hooks.extracted(destination + file_name);
    }
}

}  // namespace

void* block_allocate(std::uint16_t count) {
    return std::malloc(count);
}
void block_release(void* block, std::uint16_t) {
    std::free(block);
}

int extract_archive_through(const std::string& archive, std::string destination,
                            const ExtractHooks& hooks) {
    if (destination.empty() || destination.back() != '\\') destination += '\\';

    DosFile probe;
    while (dos_open(archive, DosAccess::read_only, probe) != dos_ok) {
        if (hooks.report(dos_file_not_found, archive) != ExtractAnswer::retry) return extract_quit;
    }
    dos_close(probe);

    if (int code = archive_open(archive)) return code;
    if (int code = lzw_open(block_allocate, archive_width, block_release)) {
        archive_close();
        return code;
    }
    int result = extract_members(destination, hooks);
    archive_close();
    lzw_close(block_release);
    return result;
}
