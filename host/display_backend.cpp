// The installed backend, the timed refresh and the end-of-run hook.
#include "host/display_backend.h"

#include <chrono>

#include "host/screen_log.h"
#include "host/video_memory.h"

namespace host {
namespace {

// In place until a real backend is installed: shows nothing, has no keys.
class NoBackend : public DisplayBackend {
  public:
    void present() override {}
    bool next_key(std::vector<std::uint8_t>&) override { return false; }
    bool key_waiting() override { return false; }
    void pause(unsigned) override {}
    void bell() override {}
    void suspend() override {}
    void resume() override {}
    void shutdown() override {}
};

NoBackend no_backend;
DisplayBackend* current = &no_backend;

using Clock = std::chrono::steady_clock;
// Long work refreshes the terminal about twenty times a second.
constexpr auto refresh_interval = std::chrono::milliseconds(50);
Clock::time_point last_present{};
std::uint64_t presented_generation = 0;
bool shut_down = false;

}  // namespace

void set_display_backend(DisplayBackend* backend) {
    current = backend != nullptr ? backend : &no_backend;
}
DisplayBackend& display_backend() {
    return *current;
}

void present_screen() {
    current->present();
    presented_generation = video_generation();
    last_present = Clock::now();
}

void present_screen_if_due() {
    if (presented_generation == video_generation()) return;
    if (Clock::now() - last_present < refresh_interval) return;
    present_screen();
}

void suspend_display() {
    present_screen();
    current->suspend();
}

void resume_display() {
    current->resume();
    present_screen();
}

void host_shutdown() {
    if (shut_down) return;
    shut_down = true;
    screen_log_snapshot();
    screen_log_close();
    current->shutdown();
}

void reset_host_shutdown() {
    shut_down = false;
}

}  // namespace host
