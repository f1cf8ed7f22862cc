// The table of tracked temporary files and the handler of the ending
// signals. The handler is installed only while a file is tracked, so that
// outside copies, extractions and rewrites a signal ends the program as it
// always did.
#include "host/temporary_cleanup.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <atomic>

#include <unistd.h>

namespace host {
namespace {

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int ending_count = sizeof ending_signals / sizeof ending_signals[0];

// A copy inside a rewrite inside nothing else needs two; the rest is room.
constexpr int slot_count = 8;

// `path` is written only while `used` is 0 and the ending signals are held,
// and the handler reads it only while `used` is 1.
struct Slot {
    volatile std::sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};
Slot slots[slot_count];
int tracked = 0;

std::atomic<void (*)()> terminal_restore{nullptr};
static_assert(std::atomic<void (*)()>::is_always_lock_free,
              "the signal handler reads the restore function");

// What each ending signal did when the program started: a signal ignored
// then (nohup's SIGHUP, SIGINT of a background job) stays ignored. Taken
// before main, since the terminal backend installs handlers of its own.
bool ignored_at_start[ending_count] = {};
struct StartDispositions {
    StartDispositions() {
        for (int i = 0; i < ending_count; ++i) {
            struct sigaction action {};
            sigaction(ending_signals[i], nullptr, &action);
            ignored_at_start[i] = action.sa_handler == SIG_IGN;
        }
    }
} start_dispositions;

struct sigaction replaced[ending_count];
bool installed[ending_count] = {};

int hold_depth = 0;
sigset_t mask_before_hold;

void remove_tracked_files() {
    for (Slot& slot : slots) {
        if (slot.used) unlink(slot.path);
    }
}

void end_on_signal(int signal_number) {
    remove_tracked_files();
    if (void (*restore)() = terminal_restore.load()) restore();
    _exit(128 + signal_number);
}

void remove_at_exit() {
    remove_tracked_files();
    for (Slot& slot : slots) slot.used = 0;
}

void install_handlers() {
    struct sigaction ours {};
    ours.sa_handler = end_on_signal;
    sigemptyset(&ours.sa_mask);
    for (int s : ending_signals) sigaddset(&ours.sa_mask, s);
    for (int i = 0; i < ending_count; ++i) {
        struct sigaction now {};
        sigaction(ending_signals[i], nullptr, &now);
        installed[i] = !ignored_at_start[i] && now.sa_handler != SIG_IGN &&
                       sigaction(ending_signals[i], &ours, &replaced[i]) == 0;
    }
}

void remove_handlers() {
    for (int i = 0; i < ending_count; ++i) {
        if (installed[i]) sigaction(ending_signals[i], &replaced[i], nullptr);
        installed[i] = false;
    }
}

}  // namespace

void hold_ending_signals() {
    if (hold_depth++ > 0) return;
    sigset_t ending;
    sigemptyset(&ending);
    for (int s : ending_signals) sigaddset(&ending, s);
    sigprocmask(SIG_BLOCK, &ending, &mask_before_hold);
}

void release_ending_signals() {
    if (hold_depth == 0 || --hold_depth > 0) return;
    sigprocmask(SIG_SETMASK, &mask_before_hold, nullptr);
}

int track_temporary_file(const std::string& host_path) {
    if (host_path.empty() || host_path.size() >= PATH_MAX) return -1;
    static const bool exit_hook = std::atexit(remove_at_exit) == 0;
    (void)exit_hook;
    hold_ending_signals();
    int ticket = -1;
    for (int i = 0; i < slot_count && ticket < 0; ++i) {
        if (slots[i].used) continue;
        std::memcpy(slots[i].path, host_path.c_str(), host_path.size() + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slots[i].used = 1;
        ticket = i;
    }
    if (ticket >= 0 && tracked++ == 0) install_handlers();
    release_ending_signals();
    return ticket;
}

void forget_temporary_file(int ticket) {
    if (ticket < 0 || ticket >= slot_count || !slots[ticket].used) return;
    hold_ending_signals();
    slots[ticket].used = 0;
    if (--tracked == 0) remove_handlers();
    release_ending_signals();
}

int tracked_temporary_files() {
    return tracked;
}

void set_signal_terminal_restore(void (*restore)()) {
    terminal_restore.store(restore);
}

}  // namespace host
