// The counters live in the section the coverage instrumentation fills; the
// linker marks its ends. This file is compiled without that instrumentation:
// in an instrumented file a declaration of the section's ends would clash
// with the instrumentation's own and leave libFuzzer a null range.
#include "fuzz/coverage_counters.h"

#ifdef QORM_FUZZ_BUILD
extern "C" std::uint8_t __start___sancov_cntrs[] __attribute__((visibility("hidden")));
extern "C" std::uint8_t __stop___sancov_cntrs[] __attribute__((visibility("hidden")));
#endif

namespace fuzz {

std::uint8_t* coverage_counters() {
#ifdef QORM_FUZZ_BUILD
    return __start___sancov_cntrs;
#else
    return nullptr;
#endif
}

std::size_t coverage_counter_count() {
#ifdef QORM_FUZZ_BUILD
    return static_cast<std::size_t>(__stop___sancov_cntrs - __start___sancov_cntrs);
#else
    return 0;
#endif
}

}  // namespace fuzz
