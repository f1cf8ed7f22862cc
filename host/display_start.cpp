// Picks the backend of a run from the environment and starts it.
#include "host/display_start.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/display_backend.h"
#include "host/headless_backend.h"
#include "host/key_notation.h"
#include "host/printable_name.h"
#include "host/program_exit.h"
#include "host/screen_log.h"
#include "host/terminal_backend.h"

namespace host {
namespace {

// The backend lives until the process ends; host_shutdown, run from exit(),
// still needs it.
std::unique_ptr<DisplayBackend> running_backend;

// Does not return, so start_display can use its results after a failed check without a branch of
// its own.
[[noreturn]] void start_failure(const std::string& message) {
    std::fprintf(stderr, "install: %s\n", printable_name(message).c_str());
    exit_program(2);
}

}  // namespace

void start_display() {
    if (const char* log_path = std::getenv("INSTALL_SCREEN_LOG");
        log_path != nullptr && *log_path != '\0') {
        std::string error;
        if (!screen_log_open(log_path, error)) start_failure(error);
    }
    // Only a null pointer counts as unset here: an empty INSTALL_KEYS still goes to the key parser
    // and never to the terminal, whereas an empty INSTALL_SCREEN_LOG is treated as absent.
    if (const char* keys = std::getenv("INSTALL_KEYS"); keys != nullptr) {
        KeyNotationResult parsed = parse_key_notation(keys);
        if (!parsed.ok) start_failure("INSTALL_KEYS: " + parsed.error);
        running_backend = std::make_unique<HeadlessBackend>(std::move(parsed.keys));
    } else {
        std::string problem;
        running_backend = make_terminal_backend(problem);
        if (!running_backend) {
            start_failure(
                problem.empty()
                    ? "no terminal to show the screen on (set INSTALL_KEYS to run without one)"
                    : problem);
        }
    }
    set_display_backend(running_backend.get());
    // Registered after the backend is installed, so the hook has it to shut down. Exit handlers
    // run in reverse order of registration, which puts host_shutdown ahead of the destruction of
    // `running_backend`.
    std::atexit(host_shutdown);
}

}  // namespace host
