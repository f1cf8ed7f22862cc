// The run flags of qorm, the argument list that options and file
// patterns are taken from, and the search paths. The driver sets them
// while parsing the command line; the scanner, recogniser and report read
// them.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

// Report content, cleared by -x, -t and -s.
extern bool cross_reference_output;  // on; off with -t and -s
extern bool summary_output;          // on; off with -t
extern bool tree_output;             // on; off with -x and -s
extern bool learn_mode;              // off; on with -l
extern bool include_angle_headers;   // off; on with -i (#include <...>)
extern bool include_quoted_headers;  // on; off with -n (#include "...")
extern bool list_unoriginated;       // off; on with -o
extern bool windows_mode;            // off; on with -m

// The argument list: command-line arguments after the program name, then the
// items of command files behind them. Each slot holds at most 159
// characters.
inline constexpr int max_arguments = 200;
inline constexpr std::size_t max_argument_length = 159;
extern std::array<std::string, max_arguments> argument_list;
extern std::int16_t argument_count;  // slots in use
extern std::int16_t argument_index;  // the slot being examined

// Puts a text into the next free slot, keeping its first 159 characters.
// False (and nothing stored) when all 200 slots are in use.
bool append_argument(std::string_view text);

// Prefixes tried in front of a file name, in slot order, up to the first
// empty slot: 0 the directory of the pattern being processed, 1 the
// program's drive ("./" on this host, the current directory), 2 to 21 the
// -p paths.
inline constexpr int search_path_slots = 23;
inline constexpr int first_alternate_path = 2;
inline constexpr int max_alternate_paths = 20;
extern std::array<std::string, search_path_slots> search_paths;

// Directory of the resolved executable, with its trailing '/': where the
// reserved-word files are read from.
extern std::string home_directory;

// Source files opened so far (the first is number 1), and whether any was.
extern std::int16_t modules_opened;
extern bool any_module_opened;

// The name of the command-line module being read ("" before the first); the
// memory-exhaustion message shows it. Headers do not change it. The store's
// and the read-ahead's threads may run out of memory while the scan moves
// on, so the name changes only through set_module_being_read, and is read
// from another thread only under module_being_read_lock().
extern std::string module_being_read;
void set_module_being_read(const std::string& name);
std::mutex& module_being_read_lock();

// Puts every value above back to its start-of-run default (for tests, and
// for the driver before it parses).
void reset_run_flags();
