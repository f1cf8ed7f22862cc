// The symbol store on many names: function records and global variables,
// with names arriving shuffled and in sorted order (the order that would
// degenerate an unbalanced tree).
#include <benchmark/benchmark.h>

#include "bench/bench_corpus.h"
#include "bench/fresh_run.h"

namespace {

// Creates one record per name, then finds each again.
void BM_find_function(benchmark::State& state) {
    const std::vector<std::string> names =
        generated_names(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        fresh_run();
        state.ResumeTiming();
        for (const std::string& name : names)
            benchmark::DoNotOptimize(find_function(name, true, 0));
        for (const std::string& name : names)
            benchmark::DoNotOptimize(find_function(name, false, 0));
    }
    close_detail_file();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size() * 2));
}
BENCHMARK(BM_find_function)
    ->ArgsProduct({{1000, 100000}, {0, 1}})
    ->ArgNames({"names", "sorted"})
    ->Unit(benchmark::kMillisecond);

// Records each name on ten lines of the global tree: one creation and nine
// new references per name.
void BM_record_variable(benchmark::State& state) {
    const std::vector<std::string> names =
        generated_names(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        fresh_run();
        state.ResumeTiming();
        for (int16_t line = 1; line <= 10; ++line)
            for (const std::string& name : names)
                record_variable(global_tree, name, line, 1, 0, false);
    }
    close_detail_file();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size() * 10));
}
BENCHMARK(BM_record_variable)
    ->ArgsProduct({{1000, 100000}, {0, 1}})
    ->ArgNames({"names", "sorted"})
    ->Unit(benchmark::kMillisecond);

// One function body after another: a definition, calls, locals and globals
// used, and the detail block written when the body closes.
void BM_function_bodies(benchmark::State& state) {
    const std::vector<std::string> names = generated_names(4096, false);
    for (auto _ : state) {
        state.PauseTiming();
        fresh_run();
        state.ResumeTiming();
        int16_t line = 1;
        for (std::size_t f = 0; f < names.size(); ++f) {
            define_function(names[f], line, 1);
            for (int k = 0; k < 8; ++k) {
                ++line;
                add_call(names[(f * 7 + k) % names.size()], line, 0);
                record_variable(current_function->locals, "i", line, 1, 0, false);
                record_variable(current_function->globals_used, names[(f + k) % names.size()], line,
                                0, 0, false);
            }
            write_detail_block();
            line = static_cast<int16_t>(line % 30000 + 1);
        }
    }
    close_detail_file();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_function_bodies)->Unit(benchmark::kMillisecond);

}  // namespace
