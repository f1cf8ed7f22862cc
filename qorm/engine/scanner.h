// The source scanner: reads one C module (and, in place, the headers it
// includes) line by line and feeds every token and character to the
// declaration and call recogniser.
#pragma once

#include <cstdio>

// Scans `source` from its current position to its end. The caller has made
// the module current in the module table and keeps the file open; the
// scanner neither closes nor rewinds it. The "Header:" and
// "* * * Unable to open: %s" lines of the source file summary go to
// `report`. Scanner and recogniser state carries over from one call to the
// next, as one run reads its modules one after another.
void scan_module(std::FILE* source, std::FILE* report);
