// The text viewer: pages and the status row, the keys, the search and the
// print, on files of a drive mounted in a temporary directory; and the DOS
// text reader it shares with the file modifier.
#include "install/screen/text_viewer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "host/console_writer.h"
#include "host/dos_machine.h"
#include "host/keyboard.h"
#include "install/screen/line_input.h"
#include "install/screen/screen_layer.h"
#include "tests/install/fixtures/recording_backend.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

class TextViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DosConfig config;
        config.drives[2].host_root = dir.string();
        config.host_cwd = dir.string();
        dos_machine_reset(config);
        unset_devices();

        host::reset_video_memory();
        host::reset_console_writer();
        host::reset_keyboard();
        init_screen_layer();
        init_line_input();
        settings.messages = {
            " Press: ESC - return, F8 - print file, F4 - search for text.",
            " Press: PgDn - next page, ESC - return, F4 - search, F8 - print",
            " Press: PgUp - previous page, ESC - return, F4 - search, F8 - print",
            " Press: PgUp/PgDn - previous/next page, ESC - return, F8 - print",
            " Please select a printer port:  A=LPT1  B=LPT2  C=LPT3  D=COM1  E=COM2",
            " Enter text to search for: ------------------------------",
            " Press a key to continue display of search results, ESC to stop",
        };
        settings.error_dialog = [this](int code, std::string_view text) {
            dialogs.push_back(std::to_string(code) + " " + std::string(text));
            return dialog_answer;
        };
    }
    void TearDown() override {
        host::set_display_backend(nullptr);
        host::reset_keyboard();
        unset_devices();
    }

    static void unset_devices() {
        for (const char* device : {"LPT1", "LPT2", "LPT3", "COM1", "COM2"}) {
            unsetenv(("INSTALL_" + std::string(device)).c_str());
        }
    }
    void write_file(const std::string& name, const std::string& content) {
        ::write_file(dir / name, content);
    }
    std::string read_file(const std::string& name) { return ::read_file(dir / name); }
    // A file of `count` lines "line 1" .. "line count".
    void write_lines(const std::string& name, int count) {
        std::string text;
        for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
        write_file(name, text);
    }

    void view(const std::string& path, std::string_view keys) {
        backend = std::make_unique<RecordingBackend>(keys);
        host::set_display_backend(backend.get());
        view_file(path, settings);
        EXPECT_FALSE(backend->keys_left()) << keys;
    }
    const ScreenBytes& screen(std::size_t i) const { return backend->screens.at(i); }
    static std::string counter(const ScreenBytes& s) {
        return screen_row_text(s, 25).substr(74, 5);
    }
    static std::string row(const ScreenBytes& s, int r) {
        std::string text = screen_row_text(s, r);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    TempDir temp{"viewer-test"};
    fs::path dir = temp.path();
    ViewerSettings settings;
    std::vector<std::string> dialogs;
    int dialog_answer = 228;
    std::unique_ptr<RecordingBackend> backend;
};

TEST_F(TextViewerTest, OnePageOfTwentyFourLines) {
    write_lines("A.TXT", 24);
    view("C:\\A.TXT", "<Esc>");
    const ScreenBytes& s = screen(0);
    EXPECT_EQ(row(s, 1), "line 1");
    EXPECT_EQ(row(s, 24), "line 24");
    EXPECT_EQ(screen_attribute(s, 1, 1), 0x07);
    // Centred: (79 - 60) / 2 = 9, so 5 blanks before the message and 13 after.
    EXPECT_EQ(screen_row_text(s, 25),
              std::string(5, ' ') + settings.messages[0] + std::string(9, ' ') + "1/1   ");
    EXPECT_EQ(screen_attribute(s, 40, 25), 0x70);
    EXPECT_EQ(screen_attribute(s, 80, 25), 0x70);  // the last cell, written without scrolling
}

TEST_F(TextViewerTest, TheTwentyFifthLineStartsAPage) {
    write_lines("B.TXT", 25);
    view("B.TXT", "<PgDn><Esc>");
    EXPECT_EQ(counter(screen(0)), "1/2  ");
    EXPECT_EQ(row(screen(0), 25).substr(0, 40), "     Press: PgDn - next page, ESC - retu");
    const ScreenBytes& second = screen(1);
    EXPECT_EQ(row(second, 1), "line 25");
    for (int r = 2; r <= 24; ++r) EXPECT_EQ(row(second, r), "") << r;
    EXPECT_EQ(counter(second), "2/2  ");
    EXPECT_NE(row(second, 25).find("PgUp - previous page"), std::string::npos);
}

TEST_F(TextViewerTest, PagingKeysAndTheirPlainTwins) {
    write_lines("C.TXT", 60);  // three pages
    struct Case {
        const char* keys;  // before the final Esc
        const char* page;
    };
    const Case cases[] = {
        {"<PgDn>", "2/3  "},   {"<Down>", "2/3  "},  {"P", "2/3  "},     {"Q", "2/3  "},
        {"2", "2/3  "},        {"3", "2/3  "},       {"33", "3/3  "},    {"333", "3/3  "},
        {"<PgUp>", "1/3  "},   {"3<PgUp>", "1/3  "}, {"3H", "1/3  "},    {"3I", "1/3  "},
        {"38", "1/3  "},       {"39", "1/3  "},      {"3<Up>", "1/3  "}, {"33xZ", "3/3  "},
        {"33<PgUp>", "2/3  "},
    };
    for (const Case& c : cases) {
        view("C.TXT", std::string(c.keys) + "<Esc>");
        const ScreenBytes& last = backend->screens.back();
        EXPECT_EQ(counter(last), c.page) << c.keys;
        const int page = c.page[0] - '0';
        EXPECT_EQ(row(last, 1), "line " + std::to_string(24 * (page - 1) + 1)) << c.keys;
    }
    // At either end the paging keys leave the screen as it is.
    view("C.TXT", "33<PgDn><Esc>");
    EXPECT_EQ(screen(3), screen(2));
    view("C.TXT", "<PgUp>9<Esc>");
    EXPECT_EQ(screen(1), screen(0));
    EXPECT_EQ(screen(2), screen(0));
}

TEST_F(TextViewerTest, PageCounterEndsAtColumn79) {
    write_lines("D.TXT", 12 * 24);
    view("D.TXT",
         "33333333"
         "3"
         "<Esc>");
    EXPECT_EQ(counter(screen(8)), "9/12 ");
    EXPECT_EQ(counter(screen(9)), "10/12");
    for (std::string_view c : {"1/1 ", "9/12 ", "10/12", "99/99"}) {
        EXPECT_EQ(page_counter_column(c), 75) << c;
    }
    // From 100 pages on the counter moves left instead of reaching the last cell.
    EXPECT_EQ(page_counter_text(5, 130), "5/130 ");
    EXPECT_EQ(page_counter_column("5/130 "), 74);
    EXPECT_EQ(page_counter_column("130/130"), 73);
}

TEST_F(TextViewerTest, FilesOfMoreThan127PagesReachEveryPage) {
    write_lines("E.TXT", 130 * 24 + 1);
    std::string keys;
    for (int i = 0; i < 130; ++i) keys += "3";
    view("E.TXT", keys + "<Esc>");
    const ScreenBytes& last = backend->screens.back();
    EXPECT_EQ(row(last, 1), "line 3121");
    EXPECT_EQ(screen_row_text(last, 25).substr(72, 7), "131/131");
    EXPECT_EQ(screen_character(last, 80, 25), ' ');
}

TEST_F(TextViewerTest, SearchMarksTheFirstExactHitOfEachLine) {
    write_file("F.TXT", "a hello and hello\r\nHELLO\r\nsay hello\r\n");
    view("F.TXT", "<F4>hello<Enter>x<Esc>");
    // The prompt: the text without its dashes, the field of 30 after it.
    const ScreenBytes& prompt = screen(1);
    EXPECT_EQ(row(prompt, 25), " Enter text to search for:");
    EXPECT_EQ(input_field.column, 28);
    EXPECT_EQ(input_field.length, 30);
    EXPECT_EQ(input_field.row, 25);

    const ScreenBytes& hits = screen(7);  // before the key that continues
    EXPECT_EQ(row(hits, 25), " Press a key to continue display of search results, ESC to stop");
    for (int column = 1; column <= 20; ++column) {
        const bool marked = column >= 3 && column <= 7;  // only the first hello
        EXPECT_EQ(screen_attribute(hits, column, 1), marked ? 0x70 : 0x07) << column;
        EXPECT_EQ(screen_attribute(hits, column, 2), 0x07) << column;  // capitals differ
        EXPECT_EQ(screen_attribute(hits, column, 3), column >= 5 && column <= 9 ? 0x70 : 0x07);
    }
    // Afterwards the page from which the search started is shown again.
    EXPECT_EQ(backend->screens.back(), screen(0));
}

TEST_F(TextViewerTest, SearchesThatFindNothingShowNoWait) {
    std::string text;
    text += std::string(74, 'x') + "needle\r\n";  // columns 75..80: found
    text += std::string(77, 'x') + "needle\r\n";  // runs past column 80
    text += std::string(80, 'x') + "needle\r\n";  // starts beyond it
    for (int i = 0; i < 30; ++i) text += "line\r\n";
    write_file("G.TXT", text);
    view("G.TXT", "<F4>needle<Enter>x<Esc>");
    const ScreenBytes& wait = backend->screens.at(backend->screens.size() - 2);
    EXPECT_EQ(screen_attribute(wait, 75, 1), 0x70);
    EXPECT_EQ(screen_attribute(wait, 78, 2), 0x07);
    EXPECT_EQ(screen_attribute(wait, 80, 3), 0x07);

    // An empty text and a text in the wrong case find nothing: no page waits.
    for (const char* keys : {"<F4><Enter><Esc>", "<F4>   <Enter><Esc>", "<F4>NEEDLE<Enter><Esc>"}) {
        view("G.TXT", keys);
        EXPECT_EQ(backend->screens.back(), screen(0)) << keys;
    }
}

TEST_F(TextViewerTest, PrintsTheWholeFileToAFileMappedPort) {
    const std::string long_line(300, 'L');
    write_file("H.TXT", "first\nsecond\r\n" + long_line + "\n");
    const std::string out = (dir / "lpt1.out").string();
    write_file("lpt1.out", "before\r\n");
    setenv("INSTALL_LPT1", out.c_str(), 1);
    view("H.TXT", "Ba<Esc>");
    EXPECT_EQ(read_file("lpt1.out"),
              "before\r\nfirst\r\nsecond\r\n" + std::string(255, 'L') + "\r\n\f\r\n");
    EXPECT_TRUE(dialogs.empty());
    EXPECT_NE(row(screen(1), 25).find("Please select a printer port:  A=LPT1"), std::string::npos);
    EXPECT_EQ(backend->screens.back(), screen(0));  // the page is drawn again

    // Through a command, with F8.
    setenv("INSTALL_LPT2", ("|cat > '" + (dir / "piped.out").string() + "'").c_str(), 1);
    view("H.TXT", "<F8>B<Esc>");
    EXPECT_EQ(read_file("piped.out"), "first\r\nsecond\r\n" + std::string(255, 'L') + "\r\n\f\r\n");
    EXPECT_TRUE(dialogs.empty());
}

// Each letter of the printer prompt names its own port, in either case; the
// file and its closing form feed go to that port and to no other.
TEST_F(TextViewerTest, EachLetterPrintsToItsOwnPort) {
    write_file("P.TXT", "page\n");
    const char* const devices[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};
    const struct {
        const char* keys;
        const char* device;
    } cases[] = {{"BA<Esc>", "LPT1"},
                 {"BE<Esc>", "COM2"},
                 {"Be<Esc>", "COM2"},
                 {"BD<Esc>", "COM1"},
                 {"BC<Esc>", "LPT3"}};
    for (const auto& c : cases) {
        for (const char* device : devices) {
            fs::remove(dir / (std::string(device) + ".out"));
            setenv(("INSTALL_" + std::string(device)).c_str(),
                   (dir / (std::string(device) + ".out")).c_str(), 1);
        }
        view("P.TXT", c.keys);
        for (const char* device : devices) {
            const std::string out = std::string(device) + ".out";
            const bool chosen = std::string(device) == c.device;
            EXPECT_EQ(fs::exists(dir / out), chosen) << c.keys << " " << device;
            if (chosen) {
                EXPECT_EQ(read_file(out), "page\r\n\f\r\n") << c.keys;
            }
        }
    }
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(TextViewerTest, PrinterFailuresAndOtherKeys) {
    write_file("I.TXT", "text\n");
    const std::string out = (dir / "lpt1.out").string();
    setenv("INSTALL_LPT1", out.c_str(), 1);
    view("I.TXT", "BZ<Esc>");     // not a port: nothing printed
    view("I.TXT", "B<F1><Esc>");  // nor an extended key; its scan code is passed over
    EXPECT_FALSE(fs::exists(out));
    EXPECT_TRUE(dialogs.empty());

    view("I.TXT", "Bd<Esc>");  // COM1 is not mapped
    EXPECT_EQ(dialogs, std::vector<std::string>{"160 "});
    dialogs.clear();
    setenv("INSTALL_LPT2", "|cat > /dev/null; exit 3", 1);
    view("I.TXT", "BB<Esc>");  // a command that refuses the job is reported
    EXPECT_EQ(dialogs, std::vector<std::string>{"160 "});

    // A command that stops reading: the write fails (no SIGPIPE ends the
    // installer) and ESC at the printer message cancels the print.
    dialogs.clear();
    std::string big;
    for (int i = 0; i < 3000; ++i) big += std::string(99, 'p') + "\n";
    write_file("BIG.TXT", big);
    setenv("INSTALL_LPT3", "|exit 0", 1);
    std::signal(SIGPIPE, SIG_DFL);  // as a program started from a shell has it
    view("BIG.TXT", "BC<Esc>");
    EXPECT_EQ(dialogs, std::vector<std::string>{"160 "});
}

// A backend that draws on the terminal of the program's own streams.
class TerminalLikeBackend : public RecordingBackend {
  public:
    using RecordingBackend::RecordingBackend;
    bool owns_terminal() const override { return true; }
};

// What a piped print command writes would scroll the picture off the
// terminal: there it is dropped, while its exit status still counts.
// Without a terminal it shares the installer's streams.
TEST_F(TextViewerTest, APipedPrintWritesNothingOnTheTerminal) {
    write_file("J.TXT", "text\n");
    const std::string job = (dir / "job.out").string();
    setenv("INSTALL_LPT1", ("|echo request id is 7; echo note >&2; cat > '" + job + "'").c_str(),
           1);
    setenv("INSTALL_LPT2", "|cat > /dev/null; echo refused >&2; exit 3", 1);
    for (bool terminal : {true, false}) {
        SCOPED_TRACE(terminal ? "terminal" : "headless");
        dialogs.clear();
        fs::remove(job);
        const std::string keys = "BABB<Esc>";
        backend = terminal ? std::make_unique<TerminalLikeBackend>(keys)
                           : std::make_unique<RecordingBackend>(keys);
        host::set_display_backend(backend.get());
        // The installer's standard output and error, caught in a file.
        std::fflush(stdout);
        std::fflush(stderr);
        const int saved_out = dup(STDOUT_FILENO), saved_err = dup(STDERR_FILENO);
        const int caught = open((dir / "streams.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(caught, STDOUT_FILENO);
        dup2(caught, STDERR_FILENO);
        view_file("J.TXT", settings);
        dup2(saved_out, STDOUT_FILENO);
        dup2(saved_err, STDERR_FILENO);
        for (int fd : {saved_out, saved_err, caught}) close(fd);

        EXPECT_EQ(read_file("job.out"), "text\r\n\f\r\n");
        EXPECT_EQ(dialogs, std::vector<std::string>{"160 "});  // LPT2's exit status 3
        const std::string streams = read_file("streams.txt");
        for (const char* text : {"request id is 7", "note", "refused"}) {
            EXPECT_EQ(streams.find(text) != std::string::npos, !terminal) << text;
        }
    }
}

TEST_F(TextViewerTest, AFileThatCannotBeOpened) {
    host::console_set_attribute(0x1E);
    host::console_clear_screen();
    const auto before = host::video_memory().bytes;
    view("C:\\SUB\\NOFILE.TXT", "");
    EXPECT_EQ(dialogs, std::vector<std::string>{"2 NOFILE.TXT"});
    EXPECT_EQ(host::video_memory().bytes, before);

    // Retry after the file has appeared.
    dialogs.clear();
    dialog_answer = 227;
    settings.error_dialog = [this](int code, std::string_view text) {
        dialogs.push_back(std::to_string(code) + " " + std::string(text));
        write_file("LATE.TXT", "late\n");
        return 227;
    };
    view("LATE.TXT", "<Esc>");
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(row(screen(0), 1), "late");
}

TEST_F(TextViewerTest, TextReaderLines) {
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\r\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\n", {"a\rb"}},
        {"a\x1a", {"a"}},
        {"a\n\x1a"
         "b\n",
         {"a"}},
        {"a\x1a"
         "b\nc\n",
         {"a"}},
        {std::string(300, 'x') + "\nz", {std::string(255, 'x'), "z"}},
        {std::string(255, 'x') + "\r\n", {std::string(255, 'x')}},
        {std::string(5000, 'y') + "\r\nend", {std::string(255, 'y'), "end"}},
    };
    for (const Case& c : cases) {
        write_file("T.TXT", c.content);
        DosTextReader reader;
        ASSERT_EQ(open_text_reader("T.TXT", reader), 0);
        std::vector<std::string> lines;
        std::string line;
        while (read_text_line(reader, line)) lines.push_back(line);
        close_text_reader(reader);
        EXPECT_EQ(lines, c.lines) << c.content.substr(0, 20);
    }
    DosTextReader missing;
    EXPECT_EQ(open_text_reader("NONE.TXT", missing), 2);
}

}  // namespace
