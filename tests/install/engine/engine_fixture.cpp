// The in-process engine fixture.
#include "tests/install/engine/engine_fixture.h"

#include "host/bios_video.h"
#include "host/console_writer.h"
#include "host/display_backend.h"
#include "host/dos_machine.h"
#include "host/key_notation.h"
#include "host/keyboard.h"
#include "host/video_memory.h"
#include "install/assembler/script_assembler.h"
#include "install/engine/engine_state.h"
#include "install/engine/interpreter.h"
#include "install/engine/script_image.h"
#include "install/screen/line_input.h"
#include "install/screen/screen_layer.h"

// Runs scripts through the real assembler and interpreter inside the test process, by way of the
// global script image, display backend and DOS machine. SetUp mounts the drive once per test, so
// files one run writes are still there for the next, while each run renews the screen, keyboard
// and engine state. The text readers then look at the video memory the last run left.
void EngineTest::SetUp() {
    drive_c = std::make_unique<TempDir>();
    DosConfig config;
    // Drives count from A: at 0, so index 2 is C:.
    config.drives[2].host_root = drive_c->path();
    config.host_cwd = drive_c->path();
    dos_machine_reset(config);
}

void EngineTest::TearDown() {
    // The display is given a raw pointer, so it must let go before the backend is destroyed.
    host::set_display_backend(nullptr);
    backend_.reset();
    script_image() = blank_script_image();
}

::testing::AssertionResult EngineTest::run(const std::string& source, const std::string& keys) {
    const AssemblyResult assembled = assemble_script(source, "test");
    if (!assembled.ok) {
        std::string all;
        for (const std::string& message : assembled.errors) all += message + "\n";
        return ::testing::AssertionFailure() << all;
    }
    const host::KeyNotationResult parsed = host::parse_key_notation(keys);
    // Both failure returns come before the image, backend and screen are replaced here.
    if (!parsed.ok) return ::testing::AssertionFailure() << "keys: " << parsed.error;
    script_image() = assembled.image;
    backend_ = std::make_unique<host::HeadlessBackend>(parsed.keys);
    host::set_display_backend(backend_.get());
    host::reset_keyboard();
    host::reset_video_memory();
    host::reset_console_writer();
    host::reset_bios_video();
    reset_engine_state();
    init_screen_layer();
    init_line_input();
    run_script();
    return ::testing::AssertionSuccess();
}

std::string EngineTest::row_text(int row) {
    return text_at(1, row, 80);
}

std::string EngineTest::text_at(int column, int row, int length) {
    std::string text;
    // Columns count from 1 and the text stops at the right edge: column 78 with length 10 gives 3
    // characters.
    for (int c = column; c < column + length && c <= 80; ++c) {
        text.push_back(static_cast<char>(host::cell_character(c, row)));
    }
    return text;
}
