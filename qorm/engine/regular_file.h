// Opening a source file only when it is a regular file. A FIFO would block
// the run in open() until some writer came, a device could be read forever
// or change state by being opened, and a directory reads as nothing: none of
// them is a C module or header, so none is ever opened.
#pragma once

#include <cstdio>
#include <string>

// The file at the host path open for reading in binary mode, or null when
// it does not exist, cannot be opened, or is not a regular file (also when
// it is swapped for something else between the look and the open).
std::FILE* open_regular_file(const std::string& path);

// True when the host path names a directory (through links). The lists
// qorm reads its arguments from are opened by fopen, which succeeds on a
// directory whose every read then fails: they are refused by this first.
bool names_directory(const std::string& path);
