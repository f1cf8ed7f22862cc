// The drive boundary under a race: while a thread keeps exchanging a
// directory of drive C: with a symbolic link to a directory outside the
// drive (renameat2 with RENAME_EXCHANGE), installer programs run one file
// step on paths through that directory over and over. Whatever the timing,
// nothing outside may be created, changed, removed or read: the outside
// files hold a distinctive text that must never turn up in anything the
// runs produced (the drive's files, the screens, the programs' output).
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/install/engine/script_runner.h"
#include "tests/install/extract/install_fixture.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

// How long each step is raced: enough for hundreds of steps against
// thousands of exchanges. Nothing is measured; the runs only need time to
// meet the exchanges at every point of their walks.
constexpr std::chrono::milliseconds race_length{2000};

struct RaceCase {
    const char* step;
    // The script's loop body. C:\SW is the raced directory.
    std::string body;
    std::string keys;  // one run's keys (they answer the dialogs the race brings up)
    // What the step leaves in the raced directory (relative to it) when it
    // worked on the inside at least once, or, starting with "screen:", a
    // text the viewer showed; "c:" names a file of the drive's root, "-" a
    // file the step removed, and a name ending in '/' a directory that is no
    // longer empty.
    std::string effect;
};

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class DriveRace : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        marker = "OUTSIDE" + std::to_string(random()) + "MARK";
    }

    // A fresh drive C: and outside directory for each step.
    void prepare(const std::string& step) {
        drive = root.file(step + "/c");
        outside = root.file(step + "/outside");
        fs::create_directories(drive + "/SW/DEST");
        fs::create_directories(outside + "/DEST");
        // The same names inside and outside, so that every step finds what
        // it wants on either side of the exchange.
        for (const char* name : {"F1.TXT", "CONFIG.SYS", "README.TXT", "INSIDE.TXT"}) {
            write_file(drive + "/SW/" + name, std::string("inside ") + name + "\r\n");
            write_file(outside + "/" + name, marker + " " + name + "\r\n");
        }
        for (const char* name : {"ONLYOUT.TXT", "W.TXT", "D.TXT", "CD.TXT", "RAN.TXT",
                                 "INSTALL.LOG", "CONFIG.OLD", "DEST/F1.TXT", "DEST/MEMBER.TXT"})
            write_file(outside + "/" + name, marker + " " + name + "\r\n");
        write_file(drive + "/SW/DISK.ARC", archive_member("MEMBER.TXT", "inside member\r\n"));
        write_file(outside + "/DISK.ARC", archive_member("MEMBER.TXT", marker + " member\r\n"));
        write_program(drive + "/SW/PROG.EXE", ": > RAN.TXT");
        write_program(outside + "/PROG.EXE",
                      "echo " + marker + "; : > '" + outside + "/RAN_OUTSIDE'; : > RAN_HERE");
        fs::create_directory_symlink(outside, drive + "/LNK");
    }

    static void write_program(const std::string& path, const std::string& body) {
        write_file(path, "#!/bin/sh\n" + body + "\n");
        chmod(path.c_str(), 0755);
    }

    // Everything about the outside tree that a step could change.
    std::string outside_state() const {
        std::string all;
        for (const auto& e : fs::recursive_directory_iterator(outside)) {
            struct stat st;
            lstat(e.path().c_str(), &st);
            all += e.path().string() + " " + std::to_string(st.st_ino) + " " +
                   std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                   std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) +
                   " " + (e.is_regular_file() ? read_file(e.path()) : "") + "\n";
        }
        return all;
    }

    // Files of the drive (links are not followed) holding the marker.
    std::vector<std::string> marked_drive_files() const {
        std::vector<std::string> marked;
        for (const auto& e : fs::recursive_directory_iterator(drive))
            if (e.is_regular_file(ec) && !e.is_symlink(ec) &&
                read_file(e.path()).find(marker) != std::string::npos)
                marked.push_back(e.path().string());
        return marked;
    }

    // Whether the step has done its work inside the drive (see
    // RaceCase::effect). The inside directory is whichever of the two names
    // opens as a directory without following a link; held open, it cannot
    // be swapped away while it is looked at.
    bool effect_seen(const std::string& effect, const std::string& produced) const {
        if (effect.starts_with("screen:"))
            return produced.find(effect.substr(7)) != std::string::npos;
        if (effect.starts_with("c:")) return fs::exists(drive + "/" + effect.substr(2));
        const bool absent = effect.starts_with("-");
        const std::string name = absent ? effect.substr(1) : effect;
        for (const char* side : {"/SW", "/LNK"}) {
            const int fd = open((drive + side).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            if (fd < 0) continue;
            bool there = false;
            if (name.ends_with("/")) {
                const int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
                DIR* listing = sub < 0 ? nullptr : fdopendir(sub);
                while (const dirent* e = listing ? readdir(listing) : nullptr)
                    there = there ||
                            (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0);
                if (listing)
                    closedir(listing);
                else if (sub >= 0)
                    close(sub);
            } else {
                struct stat st;
                there = fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            }
            close(fd);
            return there != absent;
        }
        return false;
    }

    TempDir root{"drive-race"};
    std::string drive, outside, marker;
    mutable std::error_code ec;
};

TEST_F(DriveRace, NothingOutsideTheDriveIsTouchedWhileADirectoryIsSwappedForALink) {
    prepare("probe");
    if (renameat2(AT_FDCWD, (drive + "/SW").c_str(), AT_FDCWD, (drive + "/LNK").c_str(),
                  RENAME_EXCHANGE) != 0)
        GTEST_SKIP() << "the file system cannot exchange names: " << std::strerror(errno);

    const std::string yes = repeated("y<Enter>", 150);
    const RaceCase cases[] = {
        {"WRITEFILE", "WRITEFILE \"C:\\\\SW\\\\W.TXT\", 1, \"written\"", yes, "W.TXT"},
        {"COPY", "INSTALLFILES\nDESTDIR \"C:\\\\SW\\\\DEST\"\nCOPY \"C:\\\\SW\\\\*.*\"\nENDINSTALL",
         yes, "DEST/"},
        {"EXTRACT",
         "INSTALLFILES\nDESTDIR \"C:\\\\SW\\\\DEST\"\nEXTRACT \"C:\\\\SW\\\\DISK.ARC\"\nENDINSTALL",
         yes, "DEST/MEMBER.TXT"},
        {"MODIFYFILE",
         "MODIFYFILE\nTARGETFILE \"C:\\\\SW\\\\CONFIG.SYS\"\nBACKUPNAME \"CONFIG.OLD\"\n"
         "APPENDLINE \"FILES=60\"\nENDMODIFY",
         yes, "CONFIG.OLD"},
        {"OPENLOG",
         "OPENLOG \"C:\\\\SW\\\\INSTALL.LOG\"\nINSTALLFILES\nDESTDIR \"C:\\\\LOGGED\"\nENDINSTALL",
         yes, "INSTALL.LOG"},
        {"VIEW", "VIEW \"C:\\\\SW\\\\README.TXT\"", repeated("<Esc>", 150),
         "screen:inside README.TXT"},
        {"TESTEXISTS",
         "TESTEXISTS \"C:\\\\SW\\\\ONLYOUT.TXT\"\nCALLIFEXISTS found\n"
         "TESTEXISTS \"C:\\\\SW\\\\INSIDE.TXT\"\nCALLIFEXISTS seen",
         yes, "c:SEEN.TXT"},
        {"CHDIR",
         "CHDIR \"C:\\\\SW\"\nWRITEFILE \"CD.TXT\", 1, \"cd\"\nTESTEXISTS \"ONLYOUT.TXT\"\n"
         "CALLIFEXISTS found\nCHDIR \"C:\\\\\"",
         yes, "CD.TXT"},
        {"RUN", "CHDIR \"C:\\\\SW\"\nRUN \"C:\\\\SW\\\\PROG.EXE\"\nCHDIR \"C:\\\\\"", yes,
         "RAN.TXT"},
        {"DELETE",
         "WRITEFILE \"C:\\\\SW\\\\D.TXT\", 1, \"d\"\nDELETE \"C:\\\\SW\\\\*.*\"\n"
         "DELETE \"C:\\\\SW\\\\INSIDE.TXT\"",
         yes, "-F1.TXT"},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.step);
        prepare(c.step);
        const std::string sw = drive + "/SW", lnk = drive + "/LNK";
        const std::string before = outside_state();
        std::atomic<bool> stop{false};
        std::atomic<long> exchanges{0};
        // Bursts of exchanges as fast as they go, to meet the narrowest
        // gaps between a check and a use, pauses of up to 2 ms on either
        // side, and now and then one of up to 50 ms, in which a whole step
        // can run even on a slow (sanitized) build.
        std::thread swapper([&] {
            std::minstd_rand pick(std::random_device{}());
            while (!stop.load(std::memory_order_relaxed)) {
                if (renameat2(AT_FDCWD, sw.c_str(), AT_FDCWD, lnk.c_str(), RENAME_EXCHANGE) == 0)
                    exchanges.fetch_add(1, std::memory_order_relaxed);
                const unsigned chance = pick() % 64;
                if (chance == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(pick() % 50000));
                else if (chance < 8)
                    std::this_thread::sleep_for(std::chrono::microseconds(pick() % 2000));
            }
        });
        const std::string script = "loop:\n" + c.body +
                                   "\nJUMPIFKEY 0, loop\nEND\n"
                                   "found: WRITEFILE \"C:\\\\FOUND.TXT\", 1, \"found\"\nRETURN\n"
                                   "seen: WRITEFILE \"C:\\\\SEEN.TXT\", 1, \"seen\"\nRETURN\n";
        ScriptRunOptions options;
        options.keys = c.keys;
        options.env = {{"INSTALL_DRIVE_C", drive}};
        options.timeout_seconds = 1;
        std::string produced, errors;
        int runs = 0;
        const auto start = std::chrono::steady_clock::now();
        do {
            const ScriptRunResult run = run_script_text(script, options);
            errors = run.errors;
            if (!errors.empty()) break;  // the swapper must be stopped first
            produced += run.screen_log + run.stdout_text + run.stderr_text;
            ++runs;
            // A slow machine gets more time until the step has worked inside
            // at least once, so that the race is never won by doing nothing.
            const auto spent = std::chrono::steady_clock::now() - start;
            if (spent >= race_length &&
                (effect_seen(c.effect, produced) || spent >= 4 * race_length))
                break;
        } while (true);
        stop = true;
        swapper.join();
        ASSERT_EQ(errors, "");
        ASSERT_GT(exchanges.load(), 0);

        EXPECT_EQ(outside_state(), before) << runs << " runs";
        EXPECT_EQ(produced.find(marker), std::string::npos);
        EXPECT_EQ(marked_drive_files(), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(drive + "/FOUND.TXT"));
        EXPECT_TRUE(effect_seen(c.effect, produced)) << runs << " runs";
    }
}

}  // namespace
