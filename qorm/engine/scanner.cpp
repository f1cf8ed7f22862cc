// The source scanner: the line walk, comments, literals, tokens and braces.
#include "qorm/engine/scanner.h"

void scan_module(std::FILE* source, std::FILE* report)
{
    (void)source;
    (void)report;
}
