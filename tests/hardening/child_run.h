// Measuring child runs: processor time with a floor, the sanitizer build's
// scaling, and growth ratios settled against a busy machine. The run
// itself is tests/support/child_process.h.
#pragma once

#include <functional>

#include "tests/support/child_process.h"

// Processor time of a run with a floor, so that two runs too short to
// measure compare as equal rather than as noise.
double measured_seconds(const ChildRun& run);

// True when the program under test is built with AddressSanitizer, which
// makes it several times slower and bigger: sizes are scaled down then.
bool sanitized_build();

// Processor seconds of a run over an input and over its half.
struct Growth {
    double half = 0;
    double whole = 0;
    double ratio() const { return whole / half; }
};

// On a busy machine one measurement can be slowed by other work: while the
// ratio is over `limit`, both sizes are run again (twice at most) and the
// fastest time of each counts.
Growth settle_growth(Growth first, const std::function<double()>& half,
                     const std::function<double()>& whole, double limit);
