// The option parser of qorm: takes the options from argument_list into the
// run flags and the report settings.
#pragma once

// Examines the slots from argument_index on while they begin with '-'; on
// return argument_index is the slot of the first file pattern. Only
// the letter after the '-' counts, in either case; unknown letters are
// ignored. A value-taking option (-f -p -c -e -d) takes the next slot; given
// as the last argument it has no value, and "\n\aERROR: Option -%c needs a
// value--ignored.\n" goes to the standard error stream.
void parse_options();

// Stores a -p value in search_paths from slot 2 on (pieces separated by
// ';', each as written), clearing the slots after it. More than 20 pieces:
// the first 20 are kept and "\n\aERROR: Too many alternate paths
// names--extra ignored.\n" goes to the standard error stream.
void set_alternate_paths(const char* value);
