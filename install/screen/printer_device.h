// The printer and serial ports LPT1, LPT2, LPT3, COM1 and COM2 as the viewer's
// print reaches them on this host: each is mapped by an environment variable.
//
//   INSTALL_LPT1 .. INSTALL_LPT3, INSTALL_COM1, INSTALL_COM2
//     unset or empty  the device cannot be opened
//     |command        the printed text is piped into command, run by /bin/sh;
//                     while the picture is on the terminal, the command's
//                     own output and messages are discarded
//     anything else   a host file to which the printed text is appended
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

struct PrinterDevice {
    std::FILE* stream = nullptr;
    bool is_pipe = false;
};

// The environment variable that maps a DOS device name ("LPT1" .. "COM2"),
// empty for any other name.
std::string printer_device_variable(std::string_view device_name);

// Opens the device for writing. Returns false, with device left closed, when
// the device is not mapped or its file or command cannot be opened.
bool open_printer_device(std::string_view device_name, PrinterDevice& device);

// Writes text and the DOS line end CR LF, and pushes it out at once so that a
// failure shows at the line that caused it. Returns false when the write fails.
bool write_printer_line(PrinterDevice& device, std::string_view text);

// Closes the device (waiting for a piped command to end). Returns false when
// the close failed or a piped command did not end with status 0.
// Closing a closed device does nothing and returns true.
bool close_printer_device(PrinterDevice& device);
