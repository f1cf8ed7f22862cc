// Helpers shared by the fuzz targets: a scratch directory that lives as long
// as the process, whole-file reads and writes, the check that stops a run on
// a broken promise, and the split of raw bytes into headless keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The entry point every target defines (libFuzzer's, and the replay main's).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// A fresh directory under the system's temporary directory, made on the
// first call and removed when the process ends normally.
const std::filesystem::path& scratch_directory();

// Removes everything inside `dir` (read-only entries included) and makes
// sure the directory itself exists.
void empty_directory(const std::filesystem::path& dir);

void write_file(const std::filesystem::path& path, std::string_view content);
// The whole file; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// Every regular file below `dir`, as paths relative to it, sorted.
std::vector<std::string> files_below(const std::filesystem::path& dir);

// A promise of the code under test did not hold: prints what and aborts,
// which libFuzzer and the replay both record as a finding.
[[noreturn]] void broken(const std::string& what);
inline void require(bool condition, const char* what) {
    if (!condition) broken(what);
}

// A limit on the processor time of one input of a target that runs its
// input in its own process: past it the run stops as a hang, a finding.
// libFuzzer's -timeout counts wall-clock time, which a stalled disk reaches
// with nothing wrong; a real hang spins and reaches this. Hold one for the
// whole of LLVMFuzzerTestOneInput.
class CpuBudget {
  public:
    explicit CpuBudget(int seconds = 30);
    ~CpuBudget();
    CpuBudget(const CpuBudget&) = delete;
    CpuBudget& operator=(const CpuBudget&) = delete;
};

// Keys for the headless backend: each byte is one key, except that a 0
// byte takes the next byte with it as an extended key (0, scan code).
std::vector<std::vector<std::uint8_t>> keys_from_bytes(std::string_view bytes);

// The text of `data` up to its first NUL, and what follows that NUL (empty
// when there is none).
struct SplitInput {
    std::string_view head;
    std::string_view tail;
};
SplitInput split_at_nul(std::string_view data);

}  // namespace fuzz
