// The room that writing a file must leave free on the host's file system,
// so that an installation (a decompression bomb among its archives, say)
// never fills the disk that holds the user's home: the reserve is 1 % of
// that file system, at most 64 MB, or what INSTALL_FREE_RESERVE says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host/dos_files.h"

// How often the file system is asked while a file grows.
inline constexpr std::int64_t free_reserve_interval = 1 << 20;

// The default's cap; the default itself depends on the file system.
inline constexpr std::int64_t free_reserve_cap = 64ll << 20;

// INSTALL_FREE_RESERVE's value: a byte count, with an optional K, M or G
// (either case) for 1024, 1024^2 or 1024^3 ("65536", "500M", "2g").
// nullopt for anything else, or a value past 2^62.
std::optional<std::int64_t> parse_free_reserve(const std::string& text);

// The reserve for a file system of `total_bytes`: `configured` when set,
// otherwise 1 % of it, at most free_reserve_cap.
std::int64_t free_reserve_for(std::int64_t total_bytes, std::optional<std::int64_t> configured);

// The writes into one file since the file system was last asked.
struct FreeReserveWatch {
    std::int64_t unchecked = free_reserve_interval;  // the first write asks
};

// Before `size` more bytes are written to `file`: dos_ok, or dos_disk_full
// when the write would leave less than the machine's reserve free on the
// host file system that holds the file. The file system is asked (fstatvfs
// on the open file) once per free_reserve_interval written, and then for
// that much more than `size`, so the unchecked writes up to the next
// question stay out of the reserve too, and for the `last` write of the
// file, for its own size only. A file system that cannot tell lets every
// write through.
int check_free_reserve(FreeReserveWatch& watch, const DosFile& file, std::size_t size, bool last);
