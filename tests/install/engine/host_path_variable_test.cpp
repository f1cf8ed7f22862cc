// $HOSTPATH: the host directory of the current directory, as a closing
// screen shows it.
#include "install/engine/host_path_variable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/install/engine/engine_fixture.h"

namespace {

TEST(HostPathForScreen, HomeShortenedTextKeptToTheRoomAndStrangeBytesShownSafely) {
    struct Case {
        const char* path;
        const char* home;
        std::size_t room;
        std::string shown;
    };
    const Case cases[] = {
        // A made-up home directory "/u/ann" stands for the user's.
        {"/srv/qorm/QORM", "/u/ann", 56, "/srv/qorm/QORM"},
        {"/u/ann/.local/share/qorm/drive_c/QORM", "/u/ann", 56, "~/.local/share/qorm/drive_c/QORM"},
        {"/u/ann", "/u/ann", 56, "~"},
        {"/u/anna/QORM", "/u/ann", 56, "/u/anna/QORM"},  // not below the home
        {"/u/ann/QORM", "/", 56, "/u/ann/QORM"},
        {"/a/very/long/directory/QORM", "", 16, "...irectory/QORM"},
        {"/a/b\xc3\xa9/QORM", "", 56, "/a/b\x82/QORM"},  // e acute is a code page character
        {"/a/\xe2\x82\xac/\xff/\x1b[2J", "", 56, "/a/?/?/?[2J"},  // the euro, a stray byte, ESC
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(host_path_for_screen(c.path, c.home, c.room), c.shown);
    }
}

TEST(SubstituteHostPath, EveryOccurrenceReadingTheDirectoryOnce) {
    int reads = 0;
    const HostDirectoryReader reader = [&] {
        ++reads;
        return std::string("/d/Q");
    };
    std::string text = "$HOSTPATH/QORM32.EXE and $HOSTPATH";
    substitute_host_path(text, reader);
    EXPECT_EQ(text, "/d/Q/QORM32.EXE and /d/Q");
    EXPECT_EQ(reads, 1);

    std::string plain = "no variable here";
    substitute_host_path(plain, reader);
    EXPECT_EQ(plain, "no variable here");
    EXPECT_EQ(reads, 1);

    std::string long_text = std::string(70, 'x') + "$HOSTPATH$HOSTPATH";
    substitute_host_path(long_text, [] { return std::string(40, 'y'); });
    EXPECT_EQ(long_text, std::string(70, 'x') + std::string(10, 'y'));
}

using HostPathStep = EngineTest;

// Through a script: the current directory after CHDIR, on drive C, which
// the fixture mounts at a temporary directory.
TEST_F(HostPathStep, TheScriptSeesTheHostDirectoryOfItsCurrentDirectory) {
    std::filesystem::create_directory(drive_c->path() + "/QORM");
    ASSERT_TRUE(run("CHDIR \"C:\\\\QORM\"\nTEXT 1, 1, 7, 0, \"$HOSTPATH|\"\nEND\n"));
    const std::string expected = drive_c->path() + "/QORM|";
    if (expected.size() <= 57) {
        EXPECT_EQ(text_at(1, 1, static_cast<int>(expected.size())), expected);
    } else {
        // A long temporary directory is shown cut at its front.
        const std::string shown = text_at(1, 1, 57);
        EXPECT_TRUE(shown.starts_with("...")) << shown;
        EXPECT_NE(shown.find("/QORM|"), std::string::npos) << shown;
    }
}

}  // namespace
