// The archive tool's archive modes: build an installer archive from host
// files, list its member names, expand it into a host directory. Each
// returns 0, or 1 after a message on standard error (names in it escaped).
#pragma once

#include <string>
#include <vector>

// One member to store: the host file and the name stored for it.
struct PackMember {
    std::string path;
    std::string stored_name;
};

// "PATH" stores PATH under its file name, "PATH=NAME" under NAME exactly.
PackMember parse_pack_member(const std::string& argument);

// Writes `archive` (through a temporary file beside it, so a failure leaves
// no half archive). Refuses names that are empty, hold a NUL, or do not give
// a plain file name when extracted, and two members extracted under one
// file name (letter case aside).
int create_archive(const std::string& archive, const std::vector<PackMember>& members);

// Prints each stored name on a line of its own, escaped as
// host::printable_name does. Every stream is decoded, as
// nothing else tells where the next member begins.
int list_archive(const std::string& archive);

// Writes every member into `directory` under the name the installer gives
// it, replacing files. A member is written to a temporary file first, so a
// damaged member leaves the directory as it was.
int expand_archive(const std::string& archive, const std::string& directory);
