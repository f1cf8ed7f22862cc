// Following an #include line: finding the header through the search paths,
// writing its "Header:" line and scanning it in place, once per run.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The longest header name that is followed.
inline constexpr std::size_t include_name_limit = 79;

// The deepest nesting of headers that is followed. Headers are scanned
// inside each other, one level of the call stack each; a header that would
// go deeper is treated as one that cannot be opened, so that a chain of
// thousands of distinct headers ends with a message instead of exhausting
// the stack. No real program comes near it.
inline constexpr int include_nesting_limit = 1000;

// What an #include line names.
enum class IncludeKind {
    none,    // no '<' or '"', an empty name, or no closing '>' or '"' on the line
    quoted,  // closed by '"'
    angle,   // closed by '>'
};

struct IncludeName {
    IncludeKind kind = IncludeKind::none;
    std::string name;       // as written, at most include_name_limit characters
    bool too_long = false;  // the name as written was longer than the limit
};

// Reads the name from the text after the word include: after the first '<'
// or '"' up to the first '>' or '"'. The closing character decides the kind,
// whichever character opened the name.
IncludeName parse_include_name(const char* from, const char* end);

// The file name and extension of a header name, without drive or
// directories ('/', '\' and a drive's ':' all end a directory part).
std::string_view include_base_name(std::string_view name);

// Runs the include handling on the text after the word include: a header
// not read before in this run (as a module or a header), of a kind that the
// run follows, is searched for in the search paths, announced on `report`
// ("Header:" with two blanks per nesting level, or "* * * Unable to open:")
// and scanned with a context of its own while it is the current module.
void handle_include(const char* from, const char* end, std::FILE* report);

// True when the module table holds an entry equal to `base_name`.
bool module_already_read(std::string_view base_name);

// Forgets the module-name index (tests that reset the store call this).
void reset_module_name_index();
