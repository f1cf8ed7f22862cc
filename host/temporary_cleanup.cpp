// The table of tracked temporary files and the handler of the ending
// signals. The handler is installed only while it has something to do, so
// that otherwise a signal ends the program as it always did.
#include "host/temporary_cleanup.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <atomic>

#include <fcntl.h>
#include <unistd.h>

namespace host {
namespace {

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int ending_count = sizeof ending_signals / sizeof ending_signals[0];

// A copy inside a rewrite inside nothing else needs two; the rest is room.
constexpr int slot_count = 8;

// `dir_fd` and `name` are written only while `used` is 0 and the ending
// signals are held, and the handler reads them only while `used` is 1.
struct Slot {
    volatile std::sig_atomic_t used = 0;
    int dir_fd = -1;
    char name[NAME_MAX + 1] = {};
};
Slot slots[slot_count];
int tracked = 0;

std::atomic<void (*)()> terminal_restore{nullptr};
static_assert(std::atomic<void (*)()>::is_always_lock_free,
              "the signal handler reads the restore function");
std::atomic<void (*)(int)> ending_note{nullptr};
static_assert(std::atomic<void (*)(int)>::is_always_lock_free,
              "the signal handler reads the note function");
volatile std::sig_atomic_t noted = 0;

// What each signal did when the program started: a signal ignored then
// stays ignored. Taken before main, since the terminal backend installs
// handlers of its own.
bool ignored_at_start[NSIG] = {};
struct StartDispositions {
    StartDispositions() {
        for (int s = 1; s < NSIG; ++s) {
            struct sigaction action {};
            ignored_at_start[s] =
                sigaction(s, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
        }
    }
} start_dispositions;

struct sigaction replaced[ending_count];
bool installed[ending_count] = {};
bool handling = false;

int hold_depth = 0;
sigset_t mask_before_hold;

// True when a file was tracked (and so removed).
bool remove_tracked_files() {
    bool any = false;
    for (Slot& slot : slots) {
        if (!slot.used) continue;
        unlinkat(slot.dir_fd, slot.name, 0);
        any = true;
    }
    return any;
}

void end_on_signal(int signal_number) {
    const bool removed = remove_tracked_files();
    note_signal_ending(signal_number);
    if (void (*restore)() = terminal_restore.load()) restore();
    if (removed) _exit(128 + signal_number);
    // Nothing of the program's was left to remove: the signal ends it by
    // its default action, once the handler returns and the signal is no
    // longer blocked. Not by whatever handler was there before: a library's
    // (ncurses ends the program with status 1) need not be safe here.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal_number, &fallback, nullptr);
    raise(signal_number);
}

void remove_at_exit() {
    remove_tracked_files();
    for (Slot& slot : slots) {
        if (!slot.used) continue;
        slot.used = 0;
        close(slot.dir_fd);
        slot.dir_fd = -1;
    }
}

void install_handlers() {
    struct sigaction ours {};
    ours.sa_handler = end_on_signal;
    sigemptyset(&ours.sa_mask);
    for (int s : ending_signals) sigaddset(&ours.sa_mask, s);
    for (int i = 0; i < ending_count; ++i) {
        struct sigaction now {};
        sigaction(ending_signals[i], nullptr, &now);
        installed[i] = !ignored_at_start[ending_signals[i]] && now.sa_handler != SIG_IGN &&
                       sigaction(ending_signals[i], &ours, &replaced[i]) == 0;
    }
}

void remove_handlers() {
    for (int i = 0; i < ending_count; ++i) {
        if (installed[i]) sigaction(ending_signals[i], &replaced[i], nullptr);
        installed[i] = false;
    }
}

// With the ending signals held: the handler is there exactly while it has
// a file to remove, a note to write or a terminal to put back.
void update_handlers() {
    const bool wanted =
        tracked > 0 || terminal_restore.load() != nullptr || ending_note.load() != nullptr;
    if (wanted && !handling) install_handlers();
    if (!wanted && handling) remove_handlers();
    handling = wanted;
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

int track_temporary_file(int dir_fd, const std::string& name) {
    if (dir_fd < 0 || name.empty() || name.size() > NAME_MAX || name.find('/') != std::string::npos)
        return -1;
    static const bool exit_hook = std::atexit(remove_at_exit) == 0;
    (void)exit_hook;
    hold_ending_signals();
    int ticket = -1;
    for (int i = 0; i < slot_count && ticket < 0; ++i) {
        if (slots[i].used) continue;
        // A descriptor of the table's own, which stays open however the
        // caller's copies of it are closed.
        const int copy = fcntl(dir_fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0) break;
        slots[i].dir_fd = copy;
        std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slots[i].used = 1;
        ticket = i;
    }
    if (ticket >= 0) {
        ++tracked;
        update_handlers();
    }
    release_ending_signals();
    return ticket;
}

void forget_temporary_file(int ticket) {
    if (ticket < 0 || ticket >= slot_count || !slots[ticket].used) return;
    hold_ending_signals();
    slots[ticket].used = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    close(slots[ticket].dir_fd);
    slots[ticket].dir_fd = -1;
    --tracked;
    update_handlers();
    release_ending_signals();
}

int tracked_temporary_files() {
    return tracked;
}

void set_signal_terminal_restore(void (*restore)()) {
    hold_ending_signals();
    terminal_restore.store(restore);
    update_handlers();
    release_ending_signals();
}

void set_signal_ending_note(void (*note)(int signal_number)) {
    hold_ending_signals();
    ending_note.store(note);
    update_handlers();
    release_ending_signals();
}

void note_signal_ending(int signal_number) {
    void (*note)(int) = ending_note.load();
    if (note == nullptr || noted) return;
    noted = 1;
    note(signal_number);
}

bool signal_ignored_at_start(int signal_number) {
    return signal_number > 0 && signal_number < NSIG && ignored_at_start[signal_number];
}

}  // namespace host
