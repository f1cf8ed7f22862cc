// fork and exec with the child's streams in temporary files; wait4 gives
// the child's own resource use.
#include "tests/hardening/child_run.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "tests/support/test_files.h"

namespace {

std::string temporary_file() {
    std::string name = (std::filesystem::temp_directory_path() / "child-run-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd >= 0) close(fd);
    return name;
}

}  // namespace

ChildRun run_child(const std::vector<std::string>& argv, const ChildOptions& options) {
    ChildRun run;
    const std::string out_path = temporary_file();
    const std::string err_path = temporary_file();
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& setting : options.env)
        env.push_back(const_cast<char*>(setting.c_str()));
    env.push_back(nullptr);

    // A forked child starts with the parent's resident pages counted as its
    // own, and the peak it reports includes them: give back what the
    // parent's heap holds free, so that the peak is the program's.
    malloc_trim(0);
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(err_path.c_str(), O_WRONLY | O_TRUNC);
        if (in < 0 || out < 0 || err < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
        execve(args[0], args.data(), env.data());
        _exit(127);
    }
    if (pid < 0) return run;

    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(options.wall_limit_seconds);
    int status = 0;
    struct rusage usage {};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline && !run.timed_out) {
            run.timed_out = true;
            kill(pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.cpu_seconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                      usage.ru_stime.tv_usec / 1e6;
    run.peak_kilobytes = usage.ru_maxrss;
    run.output = read_file(out_path);
    run.errors = read_file(err_path);
    std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    return run;
}

double measured_seconds(const ChildRun& run) {
    return run.cpu_seconds + 0.01;
}

bool sanitized_build() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

Growth settle_growth(Growth first, const std::function<double()>& half,
                     const std::function<double()>& whole, double limit) {
    Growth best = first;
    for (int round = 0; round < 2 && best.ratio() >= limit; ++round) {
        best.half = std::min(best.half, half());
        best.whole = std::min(best.whole, whole());
    }
    return best;
}
