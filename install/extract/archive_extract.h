// Archive extraction: expands every member of an installer archive into a
// destination directory on the emulated drives, asking before an existing
// file is replaced. It shows, asks and logs nothing itself: whoever runs it
// hands it the hooks for that (the engine hands it its error dialog, its
// name field and its install log).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The answer to a report, as extraction acts on it.
enum class ExtractAnswer {
    none,   // nothing was asked (code 0), or a dialog that only informs
    retry,  // try the same thing again
    yes,    // replace the existing file
    no,     // keep the existing file, skip the member
    quit,   // end the installation
};

struct ExtractHooks {
    // Shows the file name a member is written under, before it is written.
    std::function<void(const std::string& file_name)> show_name;
    // Reports `code` (a DOS code, 226 for an existing file) about `text`
    // and returns the answer. Code 0 asks nothing.
    std::function<ExtractAnswer(int code, const std::string& text)> report;
    // A member is in place at `path` (destination and file name).
    std::function<void(const std::string& path)> extracted;
};

// Returned when the person quits in a report; nothing more is extracted.
inline constexpr int extract_quit = -3;

// `archive` and `destination` are DOS paths (the destination gets a final
// backslash). An archive that cannot be opened is reported with code 2
// until it can be or the answer is not retry. Returns 0 when every member
// has been handled, extract_quit, or the code of the failure: the DOS code
// of a failed open, create or write (101 for a full disk), -2 when the
// codec gets no memory, and 223 for a damaged archive (a stream or name cut
// short, a bad code) or a member name that gives no plain file name. After a
// non-zero result no partial member file is left behind, and files kept on
// a "no" are unchanged.
int extract_archive_through(const std::string& archive, std::string destination,
                            const ExtractHooks& hooks);

// The codec's memory: heap blocks of the given sizes.
void* block_allocate(std::uint16_t count);
void block_release(void* block, std::uint16_t count);
