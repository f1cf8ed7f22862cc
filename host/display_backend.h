// The seam between the emulated machine and whatever shows its screen and
// gives its keys: a terminal (ncursesw) or the headless backend of tests and
// unattended runs. Also the end-of-run hook that every way out must pass.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

class DisplayBackend {
  public:
    virtual ~DisplayBackend() = default;

    // Makes what the person sees equal video memory (and the cursor).
    virtual void present() = 0;

    // Waits for the next key and appends its bytes to `bytes`: one byte, or 0
    // and a scan code. Returns false when no key will ever come.
    virtual bool next_key(std::vector<std::uint8_t>& bytes) = 0;

    // True when next_key would not wait.
    virtual bool key_waiting() = 0;

    // Waits; `milliseconds` may be 0.
    virtual void pause(unsigned milliseconds) = 0;

    virtual void bell() = 0;

    // Hands the terminal to a child program and takes it back afterwards.
    virtual void suspend() = 0;
    virtual void resume() = 0;

    // Restores the terminal; called once at the end of the run.
    virtual void shutdown() = 0;

    // True while the picture is drawn on the terminal of the program's own
    // standard streams, where nothing else may write without spoiling it.
    virtual bool owns_terminal() const { return false; }
};

// Installs the backend used from now on (not owned; it must outlive its
// use). Before any call, a backend with no keys and no terminal is in place.
void set_display_backend(DisplayBackend* backend);
DisplayBackend& display_backend();

// Shows the screen now.
void present_screen();

// Shows the screen when it changed and the last showing is more than a
// fraction of a second old; the console writer calls this, so long work
// that writes to the screen is seen while it runs.
void present_screen_if_due();

// Around a child program that uses the terminal itself.
void suspend_display();
void resume_display();

// The end of the run: takes the final screen log snapshot and restores the
// terminal. Safe to call more than once (only the first call acts);
// start_display registers it with atexit, and the installer calls it
// before every exit it makes itself.
void host_shutdown();

// Undoes host_shutdown's once-only latch, for tests that start several runs.
void reset_host_shutdown();

}  // namespace host
