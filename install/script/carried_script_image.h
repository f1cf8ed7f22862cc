// The script image the installer program carries, as the build put it there:
// 16 marker bytes, then the 28,174-byte image. Read it only through this
// volatile array, so that a copy of the program with other bytes there runs
// another script.
#pragma once

#include <cstddef>

inline constexpr std::size_t carried_marker_size = 16;
inline constexpr std::size_t carried_script_image_size = carried_marker_size + 28174;

extern const volatile unsigned char carried_script_image[carried_script_image_size];
