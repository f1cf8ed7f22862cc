// The installer and the host's disk, run as whole programs on drives of a
// temporary directory: a copy, an extraction or a rewrite of CONFIG.SYS
// that SIGTERM, SIGHUP or SIGINT interrupts leaves no temporary file and
// ends with 128 + the signal's number; a write that would leave less than
// the free-space reserve on the host's file system stops with the disk-full
// dialog and leaves nothing of the file (a 4 GB copy and a decompression
// bomb of 256 MB stopped midway, and both stopped at once when the reserve
// is more than the free space); a reserve setting that is no byte count
// ends the run at its start.
#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install/extract/lzw_codec.h"
#include "tests/e2e/install_run.h"
#include "tests/support/child_process.h"

namespace fs = std::filesystem;

namespace {

const std::string into_dest = R"(
        INSTALLFILES
        DESTDIR "C:\\DEST"
        %STEP%
        ENDINSTALL
        END
)";

const std::string rewrite_config = R"(
        MODIFYFILE
          TARGETFILE "C:\\CONFIG.SYS"
          DISABLEMATCH "FILES"
          DISABLEPREFIX "REM"
        ENDMODIFY
        END
)";

std::string with_step(const std::string& step) {
    std::string script = into_dest;
    script.replace(script.find("%STEP%"), 6, step);
    return script;
}

void* allocate(std::uint16_t count) {
    return std::malloc(count);
}
void release(void* block, std::uint16_t) {
    std::free(block);
}

// One member, BOMB.DAT, of 256 MB of zeros: an archive of about 120 KB.
const std::string& bomb_archive() {
    static const std::string archive = [] {
        std::string out = std::string("BOMB.DAT") + '\0';
        lzw_open(allocate, 14, release);
        std::int64_t left = std::int64_t{256} << 20;
        lzw_pack_with([&] { return left-- > 0 ? 0 : -1; },
                      [&](std::uint8_t b) { out.push_back(static_cast<char>(b)); });
        lzw_close(release);
        return out;
    }();
    return archive;
}

std::int64_t free_bytes(const std::string& dir) {
    struct statvfs fs {};
    if (statvfs(dir.c_str(), &fs) != 0) return -1;
    return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
}

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, failed))
        names.push_back(entry.path().filename().string());
    return names;
}

// "exit N" or "killed by signal N".
std::string ending(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

class HostDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(a);
        fs::create_directories(c + "/DEST");
    }

    void assemble(const std::string& script) {
        write_file(root + "/script.iss", script);
        const ChildRun made = run_child(
            {std::string(PROJECT_BINARY_DIR) + "/bin/install-script", root + "/script.iss", "-o",
             program, "--engine", std::string(PROJECT_BINARY_DIR) + "/bin/install"},
            {});
        ASSERT_EQ(made.status, 0) << made.errors;
    }

    // A source that reads as `size` zero bytes and takes no room.
    void sparse_source(const std::string& name, std::int64_t size) const {
        const int fd = open((a + "/" + name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, size), 0);
        close(fd);
    }

    std::vector<std::string> environment(const std::string& keys,
                                         const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> env = {"INSTALL_DRIVE_A=" + a, "INSTALL_DRIVE_C=" + c,
                                        "INSTALL_KEYS=" + keys,
                                        "INSTALL_SCREEN_LOG=" + root + "/screens.log"};
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }

    // Starts the installer without waiting; `ignored` (0 for none) is
    // ignored from its start, as nohup ignores SIGHUP.
    pid_t start(const std::vector<std::string>& env, int ignored = 0) const {
        const pid_t child = fork();
        if (child != 0) return child;
        if (ignored != 0) signal(ignored, SIG_IGN);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const int null_fd = open("/dev/null", O_RDWR);
        const int err_fd = open((root + "/stderr.txt").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        dup2(null_fd, 0);
        dup2(null_fd, 1);
        dup2(err_fd, 2);
        if (chdir(root.c_str()) != 0) _exit(126);
        std::vector<char*> args = {const_cast<char*>(program.c_str()), nullptr};
        std::vector<char*> envp;
        for (const std::string& setting : env) envp.push_back(const_cast<char*>(setting.c_str()));
        envp.push_back(nullptr);
        execve(program.c_str(), args.data(), envp.data());
        _exit(127);
    }

    // Waits until the child creates an entry in the directory that
    // `watch` watches (its temporary file); false when none comes within a
    // minute, the limit of a run that would otherwise stall the test.
    static bool wait_for_creation(int watch) {
        pollfd ready{watch, POLLIN, 0};
        if (poll(&ready, 1, 60000) <= 0) return false;
        alignas(inotify_event) char events[4096];
        return read(watch, events, sizeof events) > 0;
    }

    static std::string wait_for_end(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return ending(status);
    }

    // A run to its end with the screens it showed.
    struct Finished {
        ChildRun child;
        std::vector<Screen> screens;
        bool shows_dialog(const std::string& title) const {
            for (const Screen& screen : screens)
                if (screen.text(17).find(title) != std::string::npos) return true;
            return false;
        }
    };
    Finished run(const std::vector<std::string>& env) const {
        ChildOptions options;
        options.directory = root;
        options.env = env;
        Finished finished;
        finished.child = run_child({program}, options);
        finished.screens = read_screen_log(root + "/screens.log");
        return finished;
    }

    TempDir temp{"host-disk"};
    std::string root = temp.path();
    std::string a = root + "/a";
    std::string c = root + "/c";
    std::string program = root + "/install";
};

// Each way of writing a temporary file, interrupted by each ending signal
// once its temporary file is there.
TEST_F(HostDisk, AnEndingSignalLeavesNoTemporaryFileBehind) {
    const std::string config = [] {
        std::string text;
        for (int i = 0; i < 400000; ++i) text += "files=30 and a line of some length\r\n";
        return text;
    }();
    struct Case {
        const char* what;
        std::string script;
        int signal_number;
        const char* keys;
    };
    const Case cases[] = {
        {"copy", with_step("COPY \"A:\\\\BIG.DAT\""), SIGTERM, "y"},
        {"copy", with_step("COPY \"A:\\\\BIG.DAT\""), SIGHUP, "y"},
        {"copy", with_step("COPY \"A:\\\\BIG.DAT\""), SIGINT, "y"},
        {"extraction", with_step("EXTRACT \"A:\\\\BOMB.PAK\""), SIGTERM, "y"},
        {"rewrite", rewrite_config, SIGTERM, ""},
    };
    sparse_source("BIG.DAT", std::int64_t{4} << 30);
    ASSERT_TRUE(write_file(a + "/BOMB.PAK", bomb_archive()));
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.what) + ", signal " + std::to_string(test.signal_number));
        assemble(test.script);
        ASSERT_TRUE(write_file(c + "/CONFIG.SYS", config));
        const bool rewrite = test.script == rewrite_config;
        const std::string watched = rewrite ? c : c + "/DEST";
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, watched.c_str(), IN_CREATE), 0);

        const pid_t child = start(environment(test.keys));
        ASSERT_GT(child, 0);
        const bool created = wait_for_creation(watch);
        close(watch);
        kill(child, created ? test.signal_number : SIGKILL);
        const std::string status = wait_for_end(child);
        ASSERT_TRUE(created) << read_file(root + "/stderr.txt");

        EXPECT_EQ(status, "exit " + std::to_string(128 + test.signal_number))
            << read_file(root + "/stderr.txt");
        EXPECT_EQ(names_in(c + "/DEST"), std::vector<std::string>{});
        const std::vector<std::string> expected_c = {"CONFIG.SYS", "DEST"};
        std::vector<std::string> in_c = names_in(c);
        std::sort(in_c.begin(), in_c.end());
        EXPECT_EQ(in_c, expected_c);
        EXPECT_TRUE(read_file(c + "/CONFIG.SYS") == config) << "CONFIG.SYS was changed";
    }
}

// The transcript of a run that a signal ends in the middle of a copy or an
// extraction: its last line, written from the signal's handler, tells of
// the signal and the status the run ended with.
TEST_F(HostDisk, AnEndingSignalEndsTheTranscriptWithItsOutcome) {
    struct Case {
        const char* what;
        std::string step;
        int signal_number;
    };
    const Case cases[] = {
        {"copy", "COPY \"A:\\\\BIG.DAT\"", SIGTERM},
        {"extraction", "EXTRACT \"A:\\\\BOMB.PAK\"", SIGINT},
    };
    sparse_source("BIG.DAT", std::int64_t{4} << 30);
    ASSERT_TRUE(write_file(a + "/BOMB.PAK", bomb_archive()));
    const std::string transcript = root + "/transcript.txt";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        assemble(with_step(test.step));
        fs::remove(transcript);
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, (c + "/DEST").c_str(), IN_CREATE), 0);
        const pid_t child = start(environment("y", {"INSTALL_TRANSCRIPT=" + transcript}));
        ASSERT_GT(child, 0);
        const bool created = wait_for_creation(watch);
        close(watch);
        kill(child, created ? test.signal_number : SIGKILL);
        const std::string status = wait_for_end(child);
        ASSERT_TRUE(created) << read_file(root + "/stderr.txt");

        const int expected = 128 + test.signal_number;
        EXPECT_EQ(status, "exit " + std::to_string(expected));
        // The question about the existing directory, answered Y, its log
        // line, and the end.
        const std::string text = read_file(transcript);
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos;
             at = end + 1)
            lines.push_back(text.substr(at, end - at));
        ASSERT_EQ(lines.size(), 3u) << text;
        EXPECT_EQ(lines[0].rfind("Error dialog 227: Directory already exists: C:\\DEST", 0), 0u);
        EXPECT_EQ(lines[1], "Directory exists: C:\\DEST");
        EXPECT_EQ(lines[2], "Outcome: ended by signal " + std::to_string(test.signal_number) +
                                " (exit status " + std::to_string(expected) + ")");
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(names_in(c + "/DEST"), std::vector<std::string>{});
    }
}

// A signal that was ignored when the installer started stays ignored: the
// copy goes on to its end.
TEST_F(HostDisk, ASignalIgnoredAtTheStartStaysIgnored) {
    const std::int64_t size = std::int64_t{64} << 20;
    sparse_source("BIG.DAT", size);
    assemble(with_step("COPY \"A:\\\\BIG.DAT\""));
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (c + "/DEST").c_str(), IN_CREATE), 0);
    const pid_t child = start(environment("y"), SIGHUP);
    ASSERT_GT(child, 0);
    const bool created = wait_for_creation(watch);
    close(watch);
    kill(child, created ? SIGHUP : SIGKILL);
    EXPECT_EQ(wait_for_end(child), "exit 0") << read_file(root + "/stderr.txt");
    ASSERT_TRUE(created);
    EXPECT_EQ(names_in(c + "/DEST"), std::vector<std::string>{"BIG.DAT"});
    std::error_code failed;
    EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(c + "/DEST/BIG.DAT", failed)), size);
}

// A copy or an extraction that would eat into the reserve stops with "This
// disk is full!" (101) and leaves nothing of its file: at its first write
// when the reserve is more than the free space, and after some 16 MB when
// that is all the reserve leaves.
TEST_F(HostDisk, AWriteIntoTheReserveStopsWithTheDiskFullDialog) {
    sparse_source("BIG.DAT", std::int64_t{4} << 30);
    ASSERT_TRUE(write_file(a + "/BOMB.PAK", bomb_archive()));
    struct Case {
        const char* step;
        std::int64_t room;  // free space the reserve leaves; negative: none at all
    };
    const Case cases[] = {
        {"COPY \"A:\\\\BIG.DAT\"", -(std::int64_t{1} << 30)},
        {"EXTRACT \"A:\\\\BOMB.PAK\"", -(std::int64_t{1} << 30)},
        {"COPY \"A:\\\\BIG.DAT\"", std::int64_t{16} << 20},
        {"EXTRACT \"A:\\\\BOMB.PAK\"", std::int64_t{16} << 20},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.step) + ", room " + std::to_string(test.room));
        assemble(with_step(test.step));
        const std::int64_t reserve = free_bytes(c) - test.room;
        ASSERT_GT(reserve, 0);
        const Finished finished =
            run(environment("y<Esc>", {"INSTALL_FREE_RESERVE=" + std::to_string(reserve)}));
        EXPECT_EQ(finished.child.status, 1) << finished.child.errors;  // quit in the dialog
        EXPECT_EQ(finished.child.errors, "");
        EXPECT_TRUE(finished.shows_dialog("This disk is full!"));
        EXPECT_EQ(names_in(c + "/DEST"), std::vector<std::string>{});
    }
}

// The reserve in bytes, K, M or G; anything else ends the run before it
// shows anything, with one line and status 2.
TEST_F(HostDisk, AReserveThatIsNoByteCountEndsTheRunAtItsStart) {
    assemble(with_step("COPY \"A:\\\\NONE.DAT\""));
    for (const char* value : {"", "lots", "-5", "64MB", "1.5G", "12T", "99999999999999999999"}) {
        SCOPED_TRACE(value);
        const Finished finished =
            run(environment("<Esc>", {std::string("INSTALL_FREE_RESERVE=") + value}));
        EXPECT_EQ(finished.child.status, 2);
        EXPECT_EQ(finished.child.errors, std::string("install: INSTALL_FREE_RESERVE=") + value +
                                             " is not a byte count such as 65536, 500K, 64M or "
                                             "2G\n");
        EXPECT_TRUE(finished.screens.empty());
    }
    for (const char* value : {"0", "65536", "500k", "64M", "2G"}) {
        SCOPED_TRACE(value);
        const Finished finished =
            run(environment("y<Esc>", {std::string("INSTALL_FREE_RESERVE=") + value}));
        EXPECT_EQ(finished.child.status, 1) << finished.child.errors;  // quit in the dialog
        EXPECT_TRUE(finished.shows_dialog("Cannot locate file:"));
    }
}

}  // namespace
