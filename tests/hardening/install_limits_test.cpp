// The installer at the limits of its tables and its viewer: six windows
// open and a seventh asked for, four calls open and a fifth asked for, a
// manual of 127 pages and one of 10,000 lines paged through to the end.
// The scripts are assembled for the test and run headless. Each run must
// end normally with the right screens; repeating the open-and-close or
// call-and-return cycle twice as often must not take more memory, and
// paging through a file four times as long must take about four times
// as long.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/install_run.h"
#include "tests/hardening/child_run.h"

namespace fs = std::filesystem;

namespace {

constexpr double growth_limit = 3.0;
constexpr double quarter_limit = 5.0;
// Memory of a run that repeats a fixed cycle twice as often: the same,
// give or take what the allocator keeps.
constexpr double steady_limit = 1.25;

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

struct ScriptRun {
    ChildRun child;
    std::vector<Screen> screens;
};

class InstallLimits : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directory(root + "/c"); }

    // Assembles `script` into an installer that carries it.
    void assemble(const std::string& script) {
        write_file(root + "/script.iss", script);
        program = root + "/install";
        const ChildRun made = run_child(
            {std::string(PROJECT_BINARY_DIR) + "/bin/install-script", root + "/script.iss", "-o",
             program, "--engine", std::string(PROJECT_BINARY_DIR) + "/bin/install"},
            {});
        ASSERT_EQ(made.status, 0) << made.errors;
    }

    // Runs it headless with drive A in the test's directory. Without
    // `keep_screens` no screen log is written: the run is only measured,
    // its time and memory are the program's own, and a run measured after
    // it does not inherit the memory of its snapshots. Under AddressSanitizer
    // freed blocks would wait in quarantine and count as memory in use, so
    // the quarantine is off for measured runs.
    ScriptRun run(const std::string& keys, bool keep_screens = true) const {
        const std::string log = root + "/screens.log";
        std::error_code ignored;
        fs::remove(log, ignored);
        ChildOptions options;
        options.directory = root;
        options.env = {"INSTALL_DRIVE_A=" + root, "INSTALL_DRIVE_C=" + root + "/c",
                       "INSTALL_KEYS=" + keys};
        if (keep_screens)
            options.env.push_back("INSTALL_SCREEN_LOG=" + log);
        else
            options.env.push_back("ASAN_OPTIONS=quarantine_size_mb=0");
        ScriptRun result;
        result.child = run_child({program}, options);
        if (keep_screens) result.screens = read_screen_log(log);
        return result;
    }

    // A cycle repeated half as often and as often as the checked run: the
    // memory stays the same and the time grows with the repeats.
    void expect_steady_cycles(const std::string& half_keys, const std::string& whole_keys) const {
        const ScriptRun half = run(half_keys, false);
        const ScriptRun whole = run(whole_keys, false);
        expect_normal_end(half);
        expect_normal_end(whole);
        EXPECT_LT(static_cast<double>(whole.child.peak_kilobytes) / half.child.peak_kilobytes,
                  steady_limit)
            << whole.child.peak_kilobytes << " KB against " << half.child.peak_kilobytes << " KB";
        const Growth growth = settle_growth(
            {measured_seconds(half.child), measured_seconds(whole.child)},
            [&] { return measured_seconds(run(half_keys, false).child); },
            [&] { return measured_seconds(run(whole_keys, false).child); }, growth_limit);
        EXPECT_LT(growth.ratio(), growth_limit)
            << growth.whole << " s against " << growth.half << " s for the half";
    }

    static void expect_normal_end(const ScriptRun& run) {
        EXPECT_FALSE(run.child.timed_out);
        EXPECT_EQ(run.child.status, 0) << run.child.errors;
        EXPECT_EQ(run.child.errors, "");
    }

    TempDir temp{"install-limits"};
    std::string root = temp.path();
    std::string program;
};

// Seven windows asked for, six drawn; seven closes, six undone, the screen
// blank again; Y repeats the cycle, Esc ends it.
TEST_F(InstallLimits, SixWindowsOpenAndASeventhAskedFor) {
    std::string script = "        CLEARSCREEN\nagain:\n";
    for (int i = 1; i <= 7; ++i)
        // Wide windows, each title on a row of its own: cells that a close
        // failed to release would soon add up.
        script += "        WINDOW " + std::to_string(1 + i) + ", " +
                  std::to_string(2 + 3 * (i - 1)) +
                  ", 70, 1, 7, 1, 1, 0, 32, 32, 32, 32, 32, 221, 222, \"Window " +
                  std::to_string(i) + "\", \"\"\n";
    script += "        WAITKEY 'Y', 27, 'Y', 27\n";
    script += repeated("        CLOSEWINDOW\n", 7);
    script += "        JUMPIFKEY 'Y', again\n        WAITKEY 13, 13, 13, 13\n        END\n";
    assemble(script);

    const ScriptRun once = run("<Esc><Enter>");
    expect_normal_end(once);
    ASSERT_EQ(once.screens.size(), 3u);
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(once.screens[0].shows("Window " + std::to_string(i))) << i;
    EXPECT_FALSE(once.screens[0].shows("Window 7"));
    for (const std::string& row : once.screens[1].rows)
        EXPECT_EQ(row, std::string(80, ' ')) << "a window was left on the screen";

    const int cycles = sanitized_build() ? 400 : 2000;
    {
        const ScriptRun whole = run(repeated("Y", cycles) + "<Esc><Enter>");
        expect_normal_end(whole);
        ASSERT_EQ(whole.screens.size(), static_cast<std::size_t>(cycles + 3));
        EXPECT_FALSE(whole.screens[cycles].shows("Window 7"));
        EXPECT_TRUE(whole.screens[cycles].shows("Window 6"));
        for (const std::string& row : whole.screens[cycles + 1].rows)
            EXPECT_EQ(row, std::string(80, ' '));
    }
    expect_steady_cycles(repeated("Y", cycles / 2) + "<Esc><Enter>",
                         repeated("Y", cycles) + "<Esc><Enter>");
}

// Calls nested five deep: the fifth does nothing, and the returns come back
// through the four that were made.
TEST_F(InstallLimits, AFullReturnStack) {
    std::string script =
        "        CLEARSCREEN\n"
        "again:\n"
        "        CALL one\n"
        "        TEXT 1, 20, 7, 0, \"after the outer call\"\n"
        "        WAITKEY 'Y', 27, 'Y', 27\n"
        "        CLEARSCREEN\n"
        "        JUMPIFKEY 'Y', again\n"
        "        END\n";
    const char* names[] = {"one", "two", "three", "four", "five"};
    for (int level = 0; level < 5; ++level) {
        const std::string row = std::to_string(level + 1);
        script += std::string(names[level]) + ":\n        TEXT 1, " + row + ", 7, 0, \"level " +
                  names[level] + "\"\n";
        if (level < 4)
            script += std::string("        CALL ") + names[level + 1] + "\n        TEXT 1, " +
                      std::to_string(level + 11) + ", 7, 0, \"back in " + names[level] + "\"\n";
        script += "        RETURN\n";
    }
    assemble(script);

    const ScriptRun once = run("<Esc>");
    expect_normal_end(once);
    ASSERT_EQ(once.screens.size(), 2u);
    const Screen& screen = once.screens[0];
    for (const char* shown :
         {"level one", "level two", "level three", "level four", "back in one", "back in two",
          "back in three", "back in four", "after the outer call"})
        EXPECT_TRUE(screen.shows(shown)) << shown;
    EXPECT_FALSE(screen.shows("level five")) << "a fifth call was made";

    const int cycles = sanitized_build() ? 400 : 2000;
    {
        const ScriptRun whole = run(repeated("Y", cycles) + "<Esc>");
        expect_normal_end(whole);
        ASSERT_EQ(whole.screens.size(), static_cast<std::size_t>(cycles + 2));
        EXPECT_TRUE(whole.screens[cycles].shows("back in four"));
        EXPECT_FALSE(whole.screens[cycles].shows("level five"));
    }
    expect_steady_cycles(repeated("Y", cycles / 2) + "<Esc>", repeated("Y", cycles) + "<Esc>");
}

class ViewerLimits : public InstallLimits {
  protected:
    void SetUp() override {
        InstallLimits::SetUp();
        assemble(
            "        VIEWCOLOURS 15, 1\n"
            "        STATUSCOLOURS 0, 7\n"
            "        VIEW \"A:\\\\MANUAL.TXT\"\n"
            "        END\n");
    }

    // A manual of `lines` numbered lines, paged through with one PgDn more
    // than it has pages, then left with Esc.
    ScriptRun page_through(int lines, bool keep_screens = true) {
        std::string text;
        char line[48];
        for (int i = 1; i <= lines; ++i) {
            std::snprintf(line, sizeof line, "manual line %05d\r\n", i);
            text += line;
        }
        write_file(root + "/MANUAL.TXT", text);
        const int pages = (lines + 23) / 24;
        return run(repeated("<PgDn>", pages) + "<Esc>", keep_screens);
    }

    // Paging through `lines` takes about four times as long as through a
    // quarter of them. Reading the file again from its start for every
    // page would make it sixteen; a quarter rather than a half, because
    // the rest of a run grows with the pages too and would hide that.
    void expect_linear_paging(const ScriptRun& quarter, const ScriptRun& whole, int lines) {
        const Growth growth = settle_growth(
            {measured_seconds(quarter.child), measured_seconds(whole.child)},
            [&] { return measured_seconds(page_through(lines / 4, false).child); },
            [&] { return measured_seconds(page_through(lines, false).child); }, quarter_limit);
        EXPECT_LT(growth.ratio(), quarter_limit)
            << growth.whole << " s against " << growth.half << " s for a quarter";
        EXPECT_LT(static_cast<double>(whole.child.peak_kilobytes) / quarter.child.peak_kilobytes,
                  growth_limit);
    }

    void expect_last_page(const ScriptRun& run, int lines) {
        expect_normal_end(run);
        const int pages = (lines + 23) / 24;
        ASSERT_EQ(run.screens.size(), static_cast<std::size_t>(pages + 2));
        char last[32];
        std::snprintf(last, sizeof last, "manual line %05d", lines);
        const std::string counter = std::to_string(pages) + "/" + std::to_string(pages);
        // The page before the last PgDn and the one after it: the last page,
        // which the extra PgDn leaves as it is.
        for (int at : {pages - 1, pages}) {
            const Screen& screen = run.screens[at];
            EXPECT_TRUE(screen.shows(last)) << at;
            EXPECT_NE(screen.rows[24].find(counter), std::string::npos) << screen.rows[24];
        }
    }
};

TEST_F(ViewerLimits, AManualOf127Pages) {
    const ScriptRun quarter = page_through(127 * 6, false);
    const ScriptRun whole = page_through(127 * 24);
    expect_last_page(whole, 127 * 24);
    expect_linear_paging(quarter, whole, 127 * 24);
}

TEST_F(ViewerLimits, AManualOfTenThousandLines) {
    const ScriptRun quarter = page_through(2500, false);
    const ScriptRun whole = page_through(10000);
    expect_last_page(whole, 10000);
    expect_linear_paging(quarter, whole, 10000);
}

}  // namespace
