// Starting programs for RUN and RUNSHELL with posix_spawn. The program is
// the file its resolution opened, started through its descriptor, and the
// child's working directory is the resolved directory, entered through its
// descriptor: no host path is looked up again between the check and the
// start.
#include "install/engine/program_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <vector>

#include "host/display_backend.h"
#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "install/engine/error_dialog.h"
#include "install/engine/interpreter.h"
#include "install/engine/script_args.h"

extern char** environ;

namespace {

constexpr std::size_t command_limit = 80;

std::vector<std::string> parameter_words(const std::string& parameters) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : parameters) {
        if (ch == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word.push_back(ch);
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

int exec_error_from_errno(int error) {
    switch (error) {
        case ENOENT:
            return dos_file_not_found;
        case ENOTDIR:
            return dos_path_not_found;
        case EACCES:
        case EPERM:
        case EISDIR:
            return dos_access_denied;
        case ENOMEM:
        case E2BIG:
        case EAGAIN:
            return dos_not_enough_memory;
        case ENOEXEC:
        case ELIBBAD:
            return dos_bad_format;
        default:
            return dos_error_from_errno(error);
    }
}

// The DOS code for a path the drives cannot resolve: a drive that is not
// there reads, as it does for DOS's loader, as a path that is not found.
int resolve_error(int code) {
    return code == dos_invalid_drive ? dos_path_not_found : code;
}

std::uint16_t exit_code_from_status(int status) {
    if (WIFEXITED(status)) return static_cast<std::uint16_t>(WEXITSTATUS(status) & 0xFF);
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGINT ? 0x0100 : 0x0200;
    return 0x0200;
}

// While the child runs, Ctrl-C and Ctrl-\ are the child's: the installer
// ignores them (the child gets them back at their default) so that a user
// who stops a setup program does not also stop the installation.
struct IgnoredInterrupts {
    struct sigaction saved_int, saved_quit;
    IgnoredInterrupts() {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &saved_int);
        sigaction(SIGQUIT, &ignore, &saved_quit);
    }
    ~IgnoredInterrupts() {
        sigaction(SIGINT, &saved_int, nullptr);
        sigaction(SIGQUIT, &saved_quit, nullptr);
    }
};

// The name under which the host starts the file open at `fd`. The
// descriptor must stay open across the start: a script's interpreter opens
// the file by this name after the exec.
std::string descriptor_path(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

ExecResult spawn_and_wait(int program_fd, const std::string& shown_name,
                          const std::vector<std::string>& words, const HostDir& directory) {
    const std::string program = descriptor_path(program_fd);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(shown_name.c_str()));
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (directory) posix_spawn_file_actions_addfchdir_np(&actions, directory.fd());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t no_mask;
    sigemptyset(&no_mask);
    posix_spawnattr_setsigmask(&attributes, &no_mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    ExecResult result;
    host::suspend_display();
    {
        IgnoredInterrupts interrupts;
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
        if (spawned != 0) {
            result.error = exec_error_from_errno(spawned);
        } else {
            int status = 0;
            pid_t waited;
            do {
                waited = waitpid(child, &status, 0);
            } while (waited < 0 && errno == EINTR);
            result.exit_code = waited == child ? exit_code_from_status(status) : 0x0200;
        }
    }
    host::resume_display();
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

// The directory the child starts in: the current directory of the current
// drive, or that drive's root when the directory is gone or has been
// replaced by a link that leads out, so that the child never starts in a
// place the script did not choose; none (the child then starts where the
// installer was started) when the current drive is not mounted.
HostDir working_directory() {
    ResolvedPath current;
    HostDir directory;
    if (dos_resolve(dos_current_path(), current) == dos_ok &&
        host_open_dir_at(current.target_dir, current.target_name, directory) == 0)
        return directory;
    if (dos_resolve(dos_current_path().substr(0, 3), current) == dos_ok) return current.target_dir;
    return HostDir{};
}

}  // namespace

ProgramCommand split_command(std::string_view command, bool through_shell,
                             std::string_view boot_drive) {
    std::string_view s = command.substr(0, command_limit);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    ProgramCommand split;
    if (through_shell) {
        split.program = std::string(boot_drive) + "COMMAND.COM";
        split.parameters = ("/C " + std::string(s)).substr(0, command_limit);
        return split;
    }
    const std::size_t blank = s.find(' ');
    if (blank == std::string_view::npos) {
        split.program = s;
    } else {
        split.program = s.substr(0, blank);
        split.parameters = s.substr(blank + 1);
    }
    return split;
}

ExecResult exec_program(const std::string& program, const std::string& parameters) {
    ExecResult result;
    // An empty command names no program; resolved, it would be taken for the
    // current directory and reported as a denied access.
    if (program.empty()) {
        result.error = dos_file_not_found;
        return result;
    }
    ResolvedPath resolved;
    const int code = dos_resolve(program, resolved);
    if (code != dos_ok) {
        result.error = resolve_error(code);
        return result;
    }
    struct stat info;
    if (!resolved.exists || host_stat_at(resolved.target_dir, resolved.target_name, info) != 0) {
        result.error = dos_file_not_found;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = dos_access_denied;
        return result;
    }
    // Opened without close-on-exec, so that a script's interpreter finds it;
    // the host's own exec decides whether it may be run.
    const int fd = host_open_at(resolved.target_dir, resolved.target_name, O_PATH);
    if (fd < 0 || fcntl(fd, F_SETFD, 0) != 0) {
        if (fd >= 0) close(fd);
        result.error = dos_file_not_found;
        return result;
    }
    result =
        spawn_and_wait(fd, resolved.host_path, parameter_words(parameters), working_directory());
    close(fd);
    return result;
}

int exec_error_code(int error) {
    if (error == dos_file_not_found || error == dos_path_not_found) return code_program_not_found;
    if (error == dos_not_enough_memory) return code_out_of_memory;
    return error;
}

void run_program(EngineState& state, std::string_view command, bool through_shell) {
    for (;;) {
        if (through_shell) find_boot_drive(state);
        const ProgramCommand split =
            split_command(command, through_shell, state.variables.boot_drive);
        const ExecResult result = exec_program(split.program, split.parameters);
        if (result.error == 0) {
            state.exit_code = result.exit_code;
            return;
        }
        if (error_dialog(exec_error_code(result.error), split.program) != answer_retry) {
            abort_install();
        }
    }
}
