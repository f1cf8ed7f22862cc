// A clean emulated screen and screen layer for each test, keys from a list,
// and small readers of the screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/bios_video.h"
#include "host/console_writer.h"
#include "host/display_backend.h"
#include "host/headless_backend.h"
#include "host/key_notation.h"
#include "host/keyboard.h"
#include "host/video_memory.h"
#include "install/screen/line_input.h"
#include "install/screen/screen_layer.h"

class ScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        host::reset_video_memory();
        host::reset_console_writer();
        host::reset_bios_video();
        host::reset_keyboard();
        init_screen_layer();
        init_line_input();
    }
    void TearDown() override {
        host::set_display_backend(nullptr);
        host::reset_keyboard();
    }

    // Keys in the INSTALL_KEYS notation.
    void keys(const char* notation) {
        host::KeyNotationResult parsed = host::parse_key_notation(notation);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        backend_ = std::make_unique<host::HeadlessBackend>(std::move(parsed.keys));
        host::set_display_backend(backend_.get());
    }

    static std::string text_at(int column, int row, int length) {
        std::string text;
        for (int i = 0; i < length; ++i)
            text += static_cast<char>(host::cell_character(column + i, row));
        return text;
    }

    // Fills every cell with a different character and attribute, so that a
    // cell restored to the wrong place shows.
    static void scatter_screen() {
        auto& bytes = host::video_memory().bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>((i * 37 + i / 160) & 0xFF);
    }

    std::unique_ptr<host::DisplayBackend> backend_;
};
