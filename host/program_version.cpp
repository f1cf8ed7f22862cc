// The version comes from the build, which takes it from the project.
#include "host/program_version.h"

namespace host {

const char* program_version() {
    return QORM_VERSION;
}

}  // namespace host
