// The 8-bit coverage counters of the libFuzzer build (none elsewhere), for
// targets that run their input in a child process and hand the child's
// counters back to the parent.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

std::uint8_t* coverage_counters();
std::size_t coverage_counter_count();

}  // namespace fuzz
