// A test bed for the installer's file steps: drives A: and C: mounted in a
// fresh temporary directory, a blank script image that tests fill with
// steps, keys fed to the dialogs, and the screen before each key recorded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/console_writer.h"
#include "host/dos_faults.h"
#include "host/dos_machine.h"
#include "host/keyboard.h"
#include "host/video_memory.h"
#include "install/engine/engine_state.h"
#include "install/engine/interpreter.h"
#include "install/engine/opcodes.h"
#include "install/engine/script_image.h"
#include "install/extract/lzw_codec.h"
#include "install/screen/screen_layer.h"
#include "tests/install/fixtures/recording_backend.h"
#include "tests/support/test_files.h"

// One member as an archive stores it: the name, a NUL, its code stream.
inline std::string archive_member(const std::string& name, const std::string& content) {
    auto allocate = [](std::uint16_t count) { return std::malloc(count); };
    auto release = [](void* block, std::uint16_t) { std::free(block); };
    std::string out = name + '\0';
    EXPECT_EQ(lzw_open(allocate, 14), LZW_OPENED);
    std::size_t at = 0;
    lzw_pack_with([&] { return at < content.size() ? int{std::uint8_t(content[at++])} : -1; },
                  [&](std::uint8_t b) { out.push_back(static_cast<char>(b)); });
    lzw_close(release);
    return out;
}

class InstallFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(dir / "a");
        fs::create_directories(dir / "c");
        config.drives[0].host_root = (dir / "a").string();
        config.drives[2].host_root = (dir / "c").string();
        config.host_cwd = (dir / "c").string();
        dos_machine_reset(config);
        host::reset_video_memory();
        host::reset_console_writer();
        host::reset_keyboard();
        init_screen_layer();
        reset_engine_state();
        script_image() = blank_script_image();
        keys("");
    }
    void TearDown() override {
        host::set_display_backend(nullptr);
        host::reset_keyboard();
        dos_set_faults({});
    }

    // Rebuilds the machine after a change to `config` (labels, free space).
    void reset_machine() { dos_machine_reset(config); }

    // The keys the dialogs will get, in the INSTALL_KEYS notation.
    void keys(std::string_view text) {
        backend = std::make_unique<RecordingBackend>(text);
        host::set_display_backend(backend.get());
    }

    // Row 17 of each screen a key was asked for: the dialog's title row.
    std::vector<std::string> dialog_rows() const {
        std::vector<std::string> rows;
        for (const ScreenBytes& s : backend->screens) rows.push_back(screen_row_text(s, 17));
        return rows;
    }

    // Files below the temporary directory: "c/DEST/FILE.TXT".
    std::filesystem::path host(const std::string& relative) const { return dir / relative; }
    void write(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories(host(relative).parent_path());
        write_file(host(relative), content);
    }
    std::string read(const std::string& relative) const { return read_file(host(relative)); }
    bool exists(const std::string& relative) const {
        return std::filesystem::exists(host(relative));
    }
    // The names in a host directory, sorted.
    std::vector<std::string> names_in(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(host(relative)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Lays steps out in the script image: each step's bytes go to the pool
    // and its strings to the string table, in order; END follows the last.
    using Bytes = std::vector<std::uint8_t>;
    struct Script {
        int steps = 0, pool = 0, strings = 0;
        Script& step(Opcode opcode, Bytes bytes = {}, std::vector<std::string> texts = {}) {
            ScriptImage& image = script_image();
            std::size_t at = static_cast<std::size_t>(steps++) * step_size;
            image[at] = static_cast<std::uint8_t>(opcode);
            image[at + 1] = base250_high(pool);
            image[at + 2] = base250_low(pool);
            image[at + 3] = static_cast<std::uint8_t>(strings);
            for (std::uint8_t b : bytes) image[argument_pool_offset + pool++] = b;
            for (const std::string& t : texts) store_string(image, strings++, t);
            return *this;
        }
        Script& step(Opcode opcode, std::string text) {
            return step(opcode, {}, {std::move(text)});
        }
    };
    // Runs the steps given (an END is added) with the interpreter.
    void run(Script script) {
        script.step(Opcode::END);
        run_script();
    }

    TempDir temp{"install-files"};
    std::filesystem::path dir = temp.path();
    DosConfig config;
    std::unique_ptr<RecordingBackend> backend;
};
