// The scanner and recogniser over generated C text, as one module: what
// every byte of a qorm run passes through.
#include <benchmark/benchmark.h>

#include "bench/bench_corpus.h"
#include "bench/fresh_run.h"

namespace {

void BM_scan_text(benchmark::State& state) {
    const std::string text = generated_c_text(static_cast<std::size_t>(state.range(0)));
    std::FILE* report = std::tmpfile();
    for (auto _ : state) {
        state.PauseTiming();
        fresh_run();
        state.ResumeTiming();
        scan_text(text, report);
    }
    close_detail_file();
    std::fclose(report);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_scan_text)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The same text read from a file through scan_module, as the driver does.
void BM_scan_module(benchmark::State& state) {
    const std::string text = generated_c_text(static_cast<std::size_t>(state.range(0)));
    std::FILE* source = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), source);
    std::FILE* report = std::tmpfile();
    for (auto _ : state) {
        state.PauseTiming();
        fresh_run();
        std::rewind(source);
        state.ResumeTiming();
        scan_module(source, report);
    }
    close_detail_file();
    std::fclose(report);
    std::fclose(source);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_scan_module)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
