// Archive extraction as the engine runs it: member names shown in the
// INSTALLFILES block's name field, every report through the error dialog,
// each member written logged, and a quit ending the installation.
#pragma once

#include <cstdint>
#include <string_view>

// The archive path and the destination are cut to 80 characters and their
// doubled backslashes made single; member names are shown with
// show_file_name at (column, row) in (fg, bg). A quit in a dialog calls
// abort_install. Otherwise returns what extract_archive_through returns
// (install/extract/archive_extract.h), and "Extracted file: " lines go to
// the install log for every member written.
int extract_archive(std::string_view archive_path, std::string_view destination,
                    std::uint8_t column, std::uint8_t row, std::uint8_t fg, std::uint8_t bg);
