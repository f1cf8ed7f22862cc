// Copying one file for the installer, with its questions: a source that
// cannot be found, and (when asked to) a destination that exists already.
#pragma once

#include <string_view>

enum class CopyOutcome {
    copied,    // the destination now holds the source, with its date and time
    declined,  // the destination existed and the user chose to keep it
    failed,    // the copy could not be made; the destination is as it was
};

// Copies `source` to `destination` (each cut to 80 characters, doubled
// backslashes made single) in 2048-byte blocks, giving the copy the source's
// date, time and permission bits. With `ask`, an existing destination is
// only replaced after the user says Y to question 226.
//
// The copy is written under a temporary name in the destination's directory
// and put in the destination's place in one step only when complete (at
// every moment the old or the new file is there), so a destination that
// cannot be created, a read or write error or a full disk never leaves a
// half-written file: the error dialog shows the DOS code (101 for a full
// disk, and for a write that would leave less than the free-space reserve
// of host/free_reserve.h on the host's file system); Enter, where the
// dialog offers it, tries the copy again; a quit answer calls abort_install
// and does not return. An ending signal while the copy is written removes
// the temporary file (host/temporary_cleanup.h).
CopyOutcome copy_file(std::string_view source, std::string_view destination, bool ask);
