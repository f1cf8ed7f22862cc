// How an installer program carries its script image: a 16-byte marker
// followed at once by the 28,174 bytes of the image, somewhere in the
// program file. The engine reads the bytes after the marker through a
// volatile array, so the compiler keeps them as data, and a copy of the
// program with other bytes there runs another script.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "install/engine/script_image.h"

// Unique in an installer program: only the carried image holds it. Do not
// use it in the engine itself.
inline constexpr std::array<std::uint8_t, 16> carried_image_marker = {
    0xC3, 0x51, 0x8E, 0x2A, 'Q', 'S', 'C', 'R', 0x9D, 0x04, 0x77, 0xE1, 'I', 'M', 'G', 0x5B};

// Where the image starts in the program's bytes (just after the marker),
// or an explanation in `error` when the marker is missing, appears more than
// once, or the image would run past the end.
bool find_carried_image(const std::vector<std::uint8_t>& program, std::size_t& offset,
                        std::string& error);

// The C++ source of the carried image: one const volatile array named
// carried_script_image holding the marker and the image.
std::string carried_image_source(const ScriptImage& image);
