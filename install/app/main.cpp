// install: the script-driven installer. Starts the emulated machine and the
// display, loads the script image the program carries and runs it.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/display_start.h"
#include "host/dos_machine.h"
#include "host/printable_name.h"
#include "host/program_version.h"
#include "install/engine/engine_state.h"
#include "install/engine/interpreter.h"
#include "install/engine/run_ending.h"
#include "install/engine/script_image.h"
#include "install/engine/transcript.h"
#include "install/screen/line_input.h"
#include "install/screen/screen_layer.h"
#include "install/script/carried_script_image.h"

namespace {

// Byte by byte through the volatile array, so that what runs is what the
// program file holds now, not what the compiler saw.
void load_carried_image() {
    ScriptImage& image = script_image();
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = carried_script_image[carried_marker_size + i];
    }
}

constexpr const char* usage_text =
    "usage: install [BW | ONECOLOR]\n"
    "       install --help | --version\n"
    "Runs the install script this program carries, on an emulated DOS machine\n"
    "whose drives are host directories. The first parameter BW or ONECOLOR\n"
    "chooses a monochrome screen.\n"
    "\n"
    "Environment:\n"
    "  INSTALL_DRIVE_<L>=DIR  mount drive L at DIR (it must exist); by default A: is\n"
    "                         this program's directory and C: is\n"
    "                         ${XDG_DATA_HOME:-$HOME/.local/share}/qorm/drive_c\n"
    "  INSTALL_KEYS=KEYS      take keys from KEYS (<Enter>, <Esc>, ...), no terminal\n"
    "  INSTALL_SCREEN_LOG=F   append a snapshot of the screen to F at every key read\n"
    "  INSTALL_TRANSCRIPT=F   append the install log lines, every error dialog and\n"
    "                         the outcome with the exit status to F\n"
    "  INSTALL_LABEL_<L>, INSTALL_FREE_<L>, INSTALL_DOS_VERSION, INSTALL_SHARED_FLOPPY,\n"
    "  INSTALL_FAULT, INSTALL_LPT1..3, INSTALL_COM1..2, INSTALL_TRACE, COMSPEC:\n"
    "                         see qorm-install(1)\n"
    "\n"
    "Exit status: 0 the script ran to its end; 1 the installation was ended by a\n"
    "quit after an error dialog; 2 a start-up problem; 3 INSTALL_KEYS ran out;\n"
    "201 a fault in the script.\n";

// --help and --version count only as the first parameter, where the
// installer looks for BW and ONECOLOR; true when one of them was answered.
bool answered_information_request(int argc, char** argv) {
    if (argc < 2) return false;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage_text, stdout);
        return true;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("install (qorm) %s\n", host::program_version());
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (answered_information_request(argc, argv)) return std::fflush(stdout) == 0 ? 0 : 2;
    // The transcript first, so that it records how even a start that fails
    // ends.
    if (std::string problem; !open_transcript_from_environment(problem)) {
        std::fprintf(stderr, "install: %s\n", host::printable_name(problem).c_str());
        return exit_status(RunEnding::start_problem);
    }
    dos_machine();  // configuration warnings go out before the terminal is taken
    host::start_display();
    load_carried_image();
    reset_engine_state();
    init_line_input();
    screen_start(argc, argv);
    run_script();
    cursor_on();
    end_program(exit_status(RunEnding::completed));
}
