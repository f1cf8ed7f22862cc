// Measurement helpers of the hardening tests.
#include "tests/hardening/child_run.h"

#include <algorithm>

// Turns child runs into comparable times and growth ratios; the 0.01 s is added, not a minimum, so
// runs of 0 and 0.002 s compare as 0.010 to 0.012.
double measured_seconds(const ChildRun& run) {
    return run.cpu_seconds + 0.01;
}

bool sanitized_build() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

Growth settle_growth(Growth first, const std::function<double()>& half,
                     const std::function<double()>& whole, double limit) {
    Growth best = first;
    for (int round = 0; round < 2 && best.ratio() >= limit; ++round) {
        // Each minimum is kept separately, so the two may come from different rounds: 1.0 and 4.0,
        // then 1.2 and 3.0, give 1.0 and 3.0. A faster half alone raises the ratio.
        best.half = std::min(best.half, half());
        best.whole = std::min(best.whole, whole());
    }
    return best;
}
