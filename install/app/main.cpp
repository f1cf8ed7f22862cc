// install: the script-driven installer. Starts the emulated machine and the
// display, loads the script image the program carries and runs it.
#include <cstddef>
#include <cstdio>
#include <string>

#include "host/display_start.h"
#include "host/dos_machine.h"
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

}  // namespace

int main(int argc, char** argv) {
    dos_machine();  // configuration warnings go out before the terminal is taken
    if (std::string problem; !open_transcript_from_environment(problem)) {
        std::fprintf(stderr, "install: %s\n", problem.c_str());
        return exit_status(RunEnding::start_problem);
    }
    host::start_display();
    load_carried_image();
    reset_engine_state();
    init_line_input();
    screen_start(argc, argv);
    run_script();
    cursor_on();
    end_program(exit_status(RunEnding::completed));
}
