// Reading the detail blocks back from detail_file, in the format of
// qorm/engine/detail_block.h.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Maps detail_file as it stands, unless the map is current already. False
// when there is no file. The map is shared by every thread; a thread's read
// position is its own. Threads that read blocks at once must be started
// after this has been called on the file as it will be read, and the file
// must not change while they read.
bool prepare_detail_reading();

// Positions detail_file at a block's start. False when there is no file or
// the position cannot be reached.
bool seek_detail_block(long position);

// The next character of detail_file; the end of the file reads as a line
// end, so that a block cut short ends every loop instead of running on.
int next_detail_char();

// The next character without consuming it (end of file as a line end).
int peek_detail_char();

// Skips blanks, then reads a whitespace-delimited word, whole.
std::string read_detail_word();

// The same word, as a view that stays valid until the detail file changes
// and a block is sought again.
std::string_view read_detail_view();

// Skips blanks, then reads a signed decimal number (0 when there is none).
long read_detail_number();

// The numbers of the rest of a line, each after the character that
// separates it, up to the line end: what read_detail_number gives for each
// character next_detail_char reads that is not a line end.
void read_detail_numbers(std::vector<long>& numbers);

// The callee names of the block at position, in order of first call.
std::vector<std::string> read_callee_line(long position);
