// The reserved-word lookup: every token of every module is looked up once,
// so its cost per token bounds the scanner.
#include <benchmark/benchmark.h>

#include "bench/bench_corpus.h"
#include "bench/fresh_run.h"

namespace {

// The tokens of generated C in text order: keywords, library names and the
// module's own names mixed as in real code.
void BM_is_reserved_tokens(benchmark::State& state) {
    load_delivered_words();
    const std::vector<std::string> tokens = identifiers_of(generated_c_text(256 << 10));
    std::size_t reserved = 0;
    for (auto _ : state) {
        for (const std::string& token : tokens) reserved += is_reserved(token);
    }
    benchmark::DoNotOptimize(reserved);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * tokens.size()));
}
BENCHMARK(BM_is_reserved_tokens);

// Names that are never reserved and share a prefix with nothing: each costs
// a full descent.
void BM_is_reserved_misses(benchmark::State& state) {
    load_delivered_words();
    const std::vector<std::string> names = generated_names(4096, false);
    std::size_t reserved = 0;
    for (auto _ : state) {
        for (const std::string& name : names) reserved += is_reserved(name);
    }
    benchmark::DoNotOptimize(reserved);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_is_reserved_misses);

}  // namespace
