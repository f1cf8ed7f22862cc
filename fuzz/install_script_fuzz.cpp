// Fuzz target: the interpreter over arbitrary script images, run headless
// with arbitrary keys. Each input runs in a child process, since a run ends
// through exit() (a quit, a fault of the script, the keys running out); the
// child hands its coverage counters back through shared memory so that
// libFuzzer still sees which paths the input took.
//
// Every run must end with exit status 0 (an end), 1 (a quit), 3 (no more
// keys) or 201 (a fault of the script) and write nothing outside its drives.
// A script may loop for ever by design: a run that is still taking steps
// after a step budget is stopped and counts as a normal end, but one that
// spends seconds of processor time without taking a step is a hang. The
// child's processor time counts, not the clock: a run that waits on a
// stalled disk takes no steps for a while without anything being wrong.
//
// Input: two bytes giving the number of key bytes (high, low), the key
// bytes (a 0 byte takes the next one as an extended key), then the start of
// the script image, laid over a blank image.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/coverage_counters.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/install_harness.h"
#include "install/engine/interpreter.h"
#include "install/engine/script_image.h"
#include "install/extract/archive_extract.h"
#include "install/extract/lzw_codec.h"
#include "install/screen/screen_layer.h"

namespace {

constexpr int step_budget = 20000;
constexpr double quiet_cpu_seconds = 5;

// The processor time the child has used, in seconds; 0 once it cannot be
// read (the child has gone).
double cpu_seconds_of(clockid_t clock) {
    timespec used{};
    if (clock_gettime(clock, &used) != 0) return 0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

std::uint8_t* counters() {
    return fuzz::coverage_counters();
}

std::size_t counter_count() {
    return fuzz::coverage_counter_count();
}

std::uint8_t* shared_counters() {
    static std::uint8_t* block = [] {
        const std::size_t size = std::max<std::size_t>(counter_count(), 1);
        void* mapped =
            mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        return mapped == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(mapped);
    }();
    return block;
}

// Runs first of everything exit() does in the child (it is registered
// last): hands the counters back and leaves with the run's status, before
// libFuzzer's own exit hook would call the exit a crash of the target.
void hand_back_coverage(int status, void*) {
    if (counter_count() > 0 && shared_counters() != nullptr)
        std::memcpy(shared_counters(), counters(), counter_count());
    _exit(status);
}

std::string packed_member(const std::string& name, const std::string& content) {
    std::string out = name + '\0';
    lzw_open(block_allocate, 14, block_release);
    std::size_t at = 0;
    lzw_pack_with(
        [&] { return at < content.size() ? int{static_cast<std::uint8_t>(content[at++])} : -1; },
        [&](std::uint8_t b) { out.push_back(static_cast<char>(b)); });
    lzw_close(block_release);
    return out;
}

// A small install disk (the current drive, as when the installer is
// started from it) and a machine with start-up files, so that scripts
// find something to copy, extract, view and modify.
void furnish_drives(const std::filesystem::path& root) {
    const char* const disk_files[] = {"HISTORY.TXT",  "LICENSE.TXT",  "PACKING.LST",  "READ_ME.1ST",
                                      "RES_WORD.TXT", "SITELICE.TXT", "WARRANTY.TXT", "WIN_RES.TXT",
                                      "QORM32.EXE",   "QORM32.TXT"};
    std::string page;
    for (int i = 0; i < 30; ++i) page += "line " + std::to_string(i) + " of the text\r\n";
    for (const char* name : disk_files) fuzz::write_file(root / "a" / name, page);
    fuzz::write_file(root / "a" / "QORM.ARC", packed_member("QORM32.EXE", page) +
                                                  packed_member("README.TXT", "read me\r\n"));
    fuzz::write_file(root / "c" / "CONFIG.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=20\r\n");
    fuzz::write_file(root / "c" / "AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS;C:\\WINDOWS\r\n");
}

[[noreturn]] void run_child(const std::filesystem::path& root, std::string_view keys,
                            std::string_view image_bytes, int trace_fd) {
    dup2(trace_fd, STDERR_FILENO);
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, STDOUT_FILENO);
    dup2(null_fd, STDIN_FILENO);
    on_exit(hand_back_coverage, nullptr);
    fuzz::start_install_machine(root, fuzz::keys_from_bytes(keys), 'a');
    setenv("INSTALL_TRACE", "1", 1);
    furnish_drives(root);
    if (chdir((root / "a").c_str()) != 0) _exit(100);
    ScriptImage& image = script_image();
    std::copy_n(image_bytes.begin(), std::min(image_bytes.size(), image.size()), image.begin());
    run_script();
    cursor_on();
    end_program(0);
}

struct ChildWatch {
    int steps = 0;
    bool over_budget = false;
    bool hung = false;
    std::string other_output;  // what the child wrote besides its trace
};

// Reads the child's trace until it ends, stopping a child that runs past
// the step budget or spins without a step.
ChildWatch watch_child(pid_t child, int trace_fd) {
    ChildWatch watch;
    std::string pending;
    clockid_t child_clock{};
    const bool clocked = clock_getcpuclockid(child, &child_clock) == 0;
    double cpu_at_step = clocked ? cpu_seconds_of(child_clock) : 0;
    for (;;) {
        pollfd poll_fd{trace_fd, POLLIN, 0};
        const int ready = poll(&poll_fd, 1, 200);
        if (ready > 0) {
            char buffer[65536];
            const ssize_t got = read(trace_fd, buffer, sizeof buffer);
            if (got <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(got));
            std::size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                if (pending.compare(0, 14, "install: step ") == 0) {
                    ++watch.steps;
                    if (clocked) cpu_at_step = cpu_seconds_of(child_clock);
                } else if (watch.other_output.size() < 4096) {
                    watch.other_output += pending.substr(0, end + 1);
                }
                pending.erase(0, end + 1);
            }
        }
        if (watch.steps > step_budget) {
            watch.over_budget = true;
            break;
        }
        if (clocked && cpu_seconds_of(child_clock) - cpu_at_step > quiet_cpu_seconds) {
            watch.hung = true;
            break;
        }
    }
    if (watch.over_budget || watch.hung) kill(child, SIGKILL);
    return watch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t key_count =
        std::min<std::size_t>(static_cast<std::size_t>(data[0]) << 8 | data[1], size - 2);
    const std::string_view keys = input.substr(2, key_count);
    const std::string_view image_bytes = input.substr(2 + key_count);
    const std::filesystem::path root = fuzz::scratch_directory() / "script";
    fuzz::empty_directory(root);

    std::uint8_t* shared = shared_counters();
    if (shared != nullptr) std::memset(shared, 0, counter_count());
    int trace[2];
    fuzz::require(pipe(trace) == 0, "a pipe for the trace");
    std::fflush(nullptr);
    const pid_t child = fork();
    fuzz::require(child >= 0, "fork");
    if (child == 0) {
        close(trace[0]);
        run_child(root, keys, image_bytes, trace[1]);
    }
    close(trace[1]);
    const ChildWatch watch = watch_child(child, trace[0]);
    close(trace[0]);
    int status = 0;
    waitpid(child, &status, 0);

    if (std::getenv("FUZZ_VERBOSE") != nullptr) {
        std::size_t reached = 0;
        for (std::size_t i = 0; shared != nullptr && i < counter_count(); ++i)
            reached += shared[i] != 0;
        std::fprintf(stderr, "install_script: %d steps, status %d, %zu of %zu counters\n%s",
                     watch.steps, status, reached, counter_count(), watch.other_output.c_str());
    }
    if (watch.hung) fuzz::broken("the run spun without taking a step\n" + watch.other_output);
    if (!watch.over_budget) {
        const bool normal =
            WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1 ||
                                  WEXITSTATUS(status) == 3 || WEXITSTATUS(status) == 201);
        if (!normal) {
            fuzz::broken("the run ended with status " + std::to_string(status) + "\n" +
                         watch.other_output);
        }
        if (shared != nullptr) {
            for (std::size_t i = 0; i < counter_count(); ++i)
                counters()[i] = std::max(counters()[i], shared[i]);
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        fuzz::require(name == "a" || name == "c",
                      ("nothing written beside the drives: " + name).c_str());
    }
    // A path that climbed out of a drive twice would land here.
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratch_directory())) {
        const std::string name = entry.path().filename().string();
        fuzz::require(name == "script", ("nothing written above the drives: " + name).c_str());
    }
    return 0;
}
