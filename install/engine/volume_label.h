// The volume label of a disk, as the installer compares it with the label a
// script expects.
#pragma once

#include <string>
#include <string_view>

// The label of the disk in `drive` (two characters such as "A:"), at most 12
// characters, with the full stop that DOS shows after the eighth character of
// a longer label removed (so an 11-character label comes back whole). Empty
// when the disk has no label or the drive cannot be searched.
std::string volume_label(std::string_view drive);
