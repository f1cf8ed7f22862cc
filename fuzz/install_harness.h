// The installer side of the fuzz targets: a fresh emulated machine whose
// drives A: and C: are directories "a" and "c" of a host directory (C: the
// current drive unless asked otherwise), a headless keyboard with the given keys, and a reset
// screen, engine state and script image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace fuzz {

// Empties `root`, makes root/a and root/c and starts everything afresh;
// `current` ('a' or 'c') is the drive the machine starts on.
void start_install_machine(const std::filesystem::path& root,
                           std::vector<std::vector<std::uint8_t>> keys, char current = 'c');

// Takes the headless backend down again (before the next start).
void stop_install_machine();

}  // namespace fuzz
