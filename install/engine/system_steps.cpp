// The steps that ask about the machine (free space, DOS version) and the
// restart steps, which stop the installer for good.
#include <cstdint>
#include <cstdio>

#include "host/dos_drives.h"
#include "host/dos_machine.h"
#include "host/upper_case.h"
#include "install/engine/error_dialog.h"
#include "install/engine/interpreter.h"
#include "install/engine/run_ending.h"
#include "install/engine/script_args.h"
#include "install/engine/step_handlers.h"

// Eight decimal digits, least significant first. The sum is formed in 32
// unsigned bits so that digits above 9 wrap instead of overflowing.
void step_setspace(EngineState& state) {
    std::uint32_t total = 0;
    std::uint32_t weight = 1;
    for (int i = 0; i < 8; ++i) {
        total += next_arg_byte(state) * weight;
        weight *= 10;
    }
    state.required_space = static_cast<std::int32_t>(total);
}

// The drive is the last letter of the alphabet named with a colon, so a path
// naming no drive checks C.
void step_checkspace(EngineState& state) {
    if (state.required_space <= 0) return;
    const std::string path = upper_case(next_arg_string(state));
    int drive = 3;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char with_colon[] = {letter, ':', '\0'};
        if (path.find(with_colon) != std::string::npos) drive = letter - 'A' + 1;
    }
    const std::int64_t free = dos_free_space(drive);
    if (free >= state.required_space) return;
    error_dialog(free == -1 ? 5 : code_not_enough_space, "");
    abort_install();
}

void step_dosversion(EngineState& state) {
    const int major = next_arg_byte(state);
    const int minor = next_arg_byte(state);
    const DosVersion running = dos_version();
    if (running.major > major || (running.major == major && running.minor >= minor)) return;
    error_dialog(code_dos_too_old, "");
    abort_install();
}

// The host is never restarted: the flag the firmware would read is stored
// and the installer ends as if the machine had gone down. The report reads
// the flag back, so it shows what was stored.
namespace {

[[noreturn]] void restart(std::uint16_t flag, const char* kind) {
    set_bios_reset_flag(flag);
    char line[128];
    std::snprintf(line, sizeof line,
                  "install: %s restart requested (reset flag %04Xh); the host is not restarted",
                  kind, bios_reset_flag());
    end_program_with_report(exit_status(RunEnding::restarted), line);
}

}  // namespace

void step_coldboot(EngineState&) {
    restart(0x1200, "cold");
}

void step_warmboot(EngineState&) {
    restart(0x1234, "warm");
}
