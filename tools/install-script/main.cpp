// install-script: makes installer programs that run a given script, and
// takes the script image out of one.
//   install-script SOURCE -o PROGRAM [--engine ENGINE]
//   install-script --image IMAGE -o PROGRAM [--engine ENGINE]
//   install-script --extract PROGRAM -o IMAGE
#include <string>
#include <vector>

#include "tools/install-script/install_script_tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return run_install_script_tool(args);
}
