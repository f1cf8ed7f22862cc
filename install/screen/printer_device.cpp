// Printer and serial ports mapped to host files and commands.
#include "install/screen/printer_device.h"

#include <csignal>
#include <cstdlib>

#include "host/display_backend.h"

namespace {

// A piped command that ends early (a printer queue that refuses the job)
// must come back as a write error, not kill the installer with SIGPIPE, so
// the signal is ignored for as long as a pipe is open.
struct sigaction saved_sigpipe_action;

void ignore_sigpipe() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_sigpipe_action);
}

void restore_sigpipe() {
    sigaction(SIGPIPE, &saved_sigpipe_action, nullptr);
}

}  // namespace

std::string printer_device_variable(std::string_view device_name) {
    static constexpr std::string_view devices[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};
    for (std::string_view device : devices) {
        if (device == device_name) return "INSTALL_" + std::string(device);
    }
    return {};
}

bool open_printer_device(std::string_view device_name, PrinterDevice& device) {
    device = PrinterDevice{};
    const std::string variable = printer_device_variable(device_name);
    if (variable.empty()) return false;
    const char* mapping = std::getenv(variable.c_str());
    if (mapping == nullptr || mapping[0] == '\0') return false;

    if (mapping[0] == '|') {
        if (mapping[1] == '\0') return false;
        std::string command = mapping + 1;
        // On the installer's terminal whatever the command writes (lp's
        // "request id is ...") would scroll the picture away; its output
        // goes nowhere then, and a failure still shows by its exit status.
        if (host::display_backend().owns_terminal()) command = "exec >/dev/null 2>&1\n" + command;
        // Ignored only after the start, so that the command does not
        // inherit the ignored signal.
        device.stream = popen(command.c_str(), "w");
        if (device.stream == nullptr) return false;
        ignore_sigpipe();
        device.is_pipe = true;
        return true;
    }
    device.stream = std::fopen(mapping, "ab");
    return device.stream != nullptr;
}

bool write_printer_line(PrinterDevice& device, std::string_view text) {
    if (device.stream == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), device.stream) == text.size() &&
                         std::fwrite("\r\n", 1, 2, device.stream) == 2 &&
                         std::fflush(device.stream) == 0;
    if (!written) {
        // The stream's error flag would fail every later line as well; each
        // line gets its own chance, as a printer that was out of paper does.
        std::clearerr(device.stream);
    }
    return written;
}

bool close_printer_device(PrinterDevice& device) {
    if (device.stream == nullptr) return true;
    bool closed;
    if (device.is_pipe) {
        closed = pclose(device.stream) == 0;
        restore_sigpipe();
    } else {
        closed = std::fclose(device.stream) == 0;
    }
    device = PrinterDevice{};
    return closed;
}
