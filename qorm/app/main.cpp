// qorm, the C cross-reference utility.
#include "qorm/engine/driver.h"

int main(int argc, char** argv) {
    return run_qorm(argc, argv);
}
