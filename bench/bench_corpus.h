// Generated inputs shared by the micro-benchmarks: C text that looks like
// real modules, and byte mixes for the codec. Deterministic, so runs compare.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// About `size` bytes of C: comments, string literals, a struct, globals,
// macros and functions with parameters, locals, loops and calls.
std::string generated_c_text(std::size_t size);

// The identifiers of `text` in order of appearance (what the scanner would
// look up), member paths left out.
std::vector<std::string> identifiers_of(const std::string& text);

// `size` bytes: C text, pseudo-random bytes and runs, in thirds interleaved
// in 4 KB pieces, so the codec meets both what compresses and what does not.
std::string generated_codec_mix(std::size_t size);

// `count` distinct names, in ascending order when `sorted`, else shuffled.
std::vector<std::string> generated_names(std::size_t count, bool sorted);
