// The member file being extracted, written through a 2048-byte buffer one
// byte at a time: the byte sink handed to the codec. The member is written
// under a temporary name beside its destination and only takes the
// destination's place when member_close is told it is complete.
#pragma once

#include <cstdint>
#include <string_view>

// While set, member_write_byte drops its bytes (the user kept an existing
// file, or the member could not be created).
extern bool skip_member;

// The code member_create gives for a file that is already there: the
// overwrite question's dialog code, so the caller can ask it as it stands.
inline constexpr int member_exists_code = 226;

// Prepares writing `file_name` in `directory` (a DOS path ending in '\' or
// ':'; the temporary file is made there). With `ask`, an existing file is left
// alone and the result is member_exists_code. Otherwise returns 0 or the DOS
// code that creating the file gives (5 for a read-only file or a directory of
// that name, 3 for a missing directory, ...).
int member_create(std::string_view directory, std::string_view file_name, bool ask);

// Buffers one byte; unless skip_member is set, each full buffer is written.
// The first write failure is kept for member_close and stops the writing; a
// write that would leave less than the free-space reserve on the host's
// file system (host/free_reserve.h) fails as a full disk (101). An ending
// signal while the member is written removes its temporary file.
void member_write_byte(std::uint8_t byte);

// Finishes the member. When `complete`, the rest of the buffer is written
// and the file replaces any file of the member's name in one step (the old
// file stays should that fail); otherwise (a damaged stream) the temporary
// file is removed and the destination stays as it was. Returns 0 or the DOS
// code of a write, close or replacement that failed, in which case nothing
// of the member remains either.
int member_close(bool complete);
