// The installer side of the fuzz targets.
#include "fuzz/install_harness.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/bios_video.h"
#include "host/console_writer.h"
#include "host/display_backend.h"
#include "host/dos_faults.h"
#include "host/dos_machine.h"
#include "host/headless_backend.h"
#include "host/keyboard.h"
#include "host/video_memory.h"
#include "install/engine/engine_state.h"
#include "install/engine/interpreter.h"
#include "install/engine/script_image.h"
#include "install/screen/line_input.h"
#include "install/screen/screen_layer.h"

namespace fuzz {
namespace {

// Owns the backend while the host layer holds only the raw pointer given to set_display_backend,
// so it has to stay alive for as long as it is registered.
std::unique_ptr<host::HeadlessBackend> backend;

// The machine, the printer ports and the boot drive read these; a run must
// not depend on what the fuzzing shell happens to export.
void clear_machine_environment() {
    // Names are copied first and removed afterwards, because unsetenv changes the environ array
    // that the loop walks.
    std::vector<std::string> names;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        // The prefix takes a whole family, so "INSTALL_TRACE=1" yields INSTALL_TRACE and is
        // dropped, while COMSPEC has to match in full.
        if (name.starts_with("INSTALL_") || name == "COMSPEC") names.emplace_back(name);
    }
    for (const std::string& name : names) unsetenv(name.c_str());
}

}  // namespace

void start_install_machine(const std::filesystem::path& root,
                           std::vector<std::vector<std::uint8_t>> keys, char current) {
    // This drops INSTALL_TRACE too, so a caller that wants the trace sets it after this call, as
    // run_child does.
    clear_machine_environment();
    // Whatever root held is lost here; files a run needs are written once this function has
    // returned.
    empty_directory(root);
    std::filesystem::create_directories(root / "a");
    std::filesystem::create_directories(root / "c");
    DosConfig config;
    // Drives are indexed from A: as 0, which makes C: index 2.
    config.drives[0].host_root = (root / "a").string();
    config.drives[2].host_root = (root / "c").string();
    config.host_cwd = (root / std::string(1, current)).string();
    dos_machine_reset(config);
    dos_set_faults({});
    backend = std::make_unique<host::HeadlessBackend>(std::move(keys));
    host::set_display_backend(backend.get());
    host::reset_keyboard();
    host::reset_video_memory();
    host::reset_console_writer();
    host::reset_bios_video();
    host::reset_host_shutdown();
    reset_engine_state();
    script_image() = blank_script_image();
    init_screen_layer();
    init_line_input();
}

void stop_install_machine() {
    // Unregister before destroying, or the host would be left with a dangling pointer.
    host::set_display_backend(nullptr);
    backend.reset();
}

}  // namespace fuzz
