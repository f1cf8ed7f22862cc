// A temporary file of the installer (a copy on its way into place, a member
// being extracted, FMODTEMP.X2X) tracked from its creation until it is put
// in place or deleted, so that an ending signal or an exit in between
// removes it (temporary_cleanup.h). It keeps where the file was made, so
// that putting it in place and deleting it act in that directory even after
// the file's handle is closed.
#pragma once

#include "host/dos_files.h"
#include "host/temporary_cleanup.h"

class TrackedTemporary {
  public:
    TrackedTemporary() = default;
    ~TrackedTemporary() { forget(); }
    TrackedTemporary(const TrackedTemporary&) = delete;
    TrackedTemporary& operator=(const TrackedTemporary&) = delete;

    // Runs `create_call`, a DOS call that creates `file` and returns its DOS
    // code, with the ending signals held, and tracks the file it made.
    // Returns that code. A file tracked before is forgotten first.
    template <typename Create>
    int create(const DosFile& file, Create&& create_call) {
        host::hold_ending_signals();
        forget();
        const int code = create_call();
        if (code == 0 && file.is_open()) {
            entry_ = file.entry;
            ticket_ = host::track_temporary_file(entry_.dir.fd(), entry_.name);
        }
        host::release_ending_signals();
        return code;
    }

    // Where the file was made (empty before a create that succeeded, and
    // after forget).
    const DosEntry& entry() const { return entry_; }

    // The file was put in place or deleted: nothing to remove any more.
    void forget() {
        host::forget_temporary_file(ticket_);
        ticket_ = -1;
        entry_ = DosEntry{};
    }

  private:
    int ticket_ = -1;
    DosEntry entry_;
};
