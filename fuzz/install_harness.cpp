// The installer side of the fuzz targets.
#include "fuzz/install_harness.h"

#include <memory>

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

std::unique_ptr<host::HeadlessBackend> backend;

}  // namespace

void start_install_machine(const std::filesystem::path& root,
                           std::vector<std::vector<std::uint8_t>> keys, char current) {
    empty_directory(root);
    std::filesystem::create_directories(root / "a");
    std::filesystem::create_directories(root / "c");
    DosConfig config;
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
    host::set_display_backend(nullptr);
    backend.reset();
}

}  // namespace fuzz
