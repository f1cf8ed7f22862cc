// The error dialog: the one modal box through which the installer reports
// every problem and asks its yes/no questions about existing files and
// directories, and the reader of the message table it takes its texts from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "install/screen/dialog_answers.h"  // the answers error_dialog returns

// The installer's own dialog codes (below 200 are DOS and I/O error codes).
inline constexpr int code_program_not_found = 220;
inline constexpr int code_not_enough_space = 221;
inline constexpr int code_wrong_label = 222;
inline constexpr int code_damaged_archive = 223;
inline constexpr int code_out_of_memory = 224;
inline constexpr int code_dos_too_old = 225;
inline constexpr int code_file_exists = 226;
inline constexpr int code_directory_exists = 227;

// Message entry k (0..83) of the running image up to its first 0xFE byte,
// at most 70 characters, blanks kept. An entry number outside the table is a
// fault of the caller and ends the program with exit status 201.
std::string message_line(int entry);

// Shows the message of code with text (cut to 70 characters) in a red-framed
// box on rows 17..23, waits for a key that the code's prompt allows and
// returns the answer; the covered cells are put back. Code 0 returns 0 and
// shows nothing. Never ends the program: callers call abort_install on 228
// and on the other answers they treat as quit.
int error_dialog(int code, std::string_view text);

// The title entry and the prompt entry that code selects.
struct DialogMessage {
    int title_entry;
    int prompt_entry;
};
DialogMessage dialog_message_for(int code);
