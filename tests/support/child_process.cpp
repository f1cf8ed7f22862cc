// fork and exec with the child's three streams in unlinked temporary files
// opened before the fork (so that a child that gives up root can still use
// them, and no pipe can fill while nobody reads it); wait4 gives the
// child's own resource use.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {

// An unlinked temporary file holding `content`, positioned at its start and
// closed on exec (the child's copies are the ones dup2 makes); -1 when none
// can be made.
int scratch_file(const std::string& content = {}) {
    std::string name = (std::filesystem::temp_directory_path() / "child-run-XXXXXX").string();
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    unlink(name.c_str());
    for (std::size_t at = 0; at < content.size();) {
        const ssize_t put = write(fd, content.data() + at, content.size() - at);
        if (put <= 0) {
            close(fd);
            return -1;
        }
        at += static_cast<std::size_t>(put);
    }
    lseek(fd, 0, SEEK_SET);
    return fd;
}

std::string contents(int fd) {
    std::string text;
    char buffer[65536];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

bool same_name(const std::string& a, const std::string& b) {
    const std::size_t equals = a.find('=');
    return equals != std::string::npos && b.compare(0, equals + 1, a, 0, equals + 1) == 0;
}

// The child's environment: the settings, after this process's own entries
// (those the settings name again left out) when they are inherited.
std::vector<std::string> child_environment(const ChildOptions& options) {
    std::vector<std::string> env;
    if (options.inherit_env) {
        for (char** entry = environ; *entry != nullptr; ++entry) {
            bool replaced = false;
            for (const std::string& setting : options.env)
                replaced = replaced || same_name(setting, *entry);
            if (!replaced) env.emplace_back(*entry);
        }
    }
    env.insert(env.end(), options.env.begin(), options.env.end());
    return env;
}

// In the child: streams, directory, user and limits, then the program.
[[noreturn]] void become(const std::vector<char*>& args, const std::vector<char*>& env, int in,
                         int out, int err, const ChildOptions& options) {
    if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
    if (options.drop_root && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        _exit(126);
    if (options.address_space_limit > 0) {
        const rlimit limit{static_cast<rlim_t>(options.address_space_limit),
                           static_cast<rlim_t>(options.address_space_limit)};
        setrlimit(RLIMIT_AS, &limit);
    }
    execve(args[0], args.data(), env.data());
    _exit(127);
}

}  // namespace

ChildRun run_child(const std::vector<std::string>& argv, const ChildOptions& options) {
    ChildRun run;
    if (argv.empty()) return run;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const std::vector<std::string> settings = child_environment(options);
    std::vector<char*> env;
    for (const std::string& setting : settings) env.push_back(const_cast<char*>(setting.c_str()));
    env.push_back(nullptr);

    const int in = scratch_file(options.input);
    const int out = scratch_file();
    const int err = scratch_file();
    pid_t pid = -1;
    if (in >= 0 && out >= 0 && err >= 0) {
        // A forked child starts with the parent's resident pages counted as
        // its own, and the peak it reports includes them: give back what the
        // parent's heap holds free, so that the peak is the program's.
        malloc_trim(0);
        pid = fork();
        if (pid == 0) become(args, env, in, out, err, options);
    }
    if (pid > 0) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration<double>(options.wall_limit_seconds);
        int status = 0;
        struct rusage usage {};
        pid_t done = 0;
        while ((done = wait4(pid, &status, WNOHANG, &usage)) != pid) {
            if (done < 0 && errno != EINTR) break;
            if (std::chrono::steady_clock::now() > deadline && !run.timed_out) {
                run.timed_out = true;
                kill(pid, SIGKILL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (done == pid)
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.cpu_seconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
                          usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
        run.peak_kilobytes = usage.ru_maxrss;
        run.output = contents(out);
        run.errors = contents(err);
    }
    for (int fd : {in, out, err})
        if (fd >= 0) close(fd);
    return run;
}
