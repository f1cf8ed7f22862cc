// Helpers shared by the fuzz targets.
#include "fuzz/fuzz_support.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fuzz {
namespace {

// Gives the fuzz targets their scratch files, their processor-time limit and their input
// splitting. The scratch directory and the timer are each made on first use and kept for the
// process; a CpuBudget arms that one timer and disarms it when it is destroyed. A limit passed and
// a failed requirement both end in abort, which skips the destructor that would remove the
// directory.
struct Scratch {
    std::filesystem::path path;
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qorm-fuzz-XXXXXX").string();
        // mkdtemp writes the chosen name over the Xs in pattern, so canonical below sees the real
        // directory.
        if (mkdtemp(pattern.data()) == nullptr) broken("cannot make a scratch directory");
        path = std::filesystem::canonical(pattern);
    }
    ~Scratch() {
        // Only the process that made it cleans it up: forked children of a
        // target share the directory with their parent.
        if (getpid() != owner) return;
        std::error_code ec;
        empty_directory(path);
        std::filesystem::remove(path, ec);
    }
    // Taken when the object is built; a forked child copies the value but has another process id.
    pid_t owner = getpid();
};

// The process's processor-time timer, made on the first budget. Its signal
// ends the run the way a broken promise does, so that libFuzzer keeps the
// input; only write and abort are called from the handler.
void over_budget(int) {
    static const char message[] = "fuzz: broken promise: the input ran past its processor time\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    std::abort();
}

timer_t* budget_timer() {
    static timer_t timer;
    static const bool made = [] {
        struct sigaction action {};
        action.sa_handler = over_budget;
        sigemptyset(&action.sa_mask);
        sigaction(SIGXCPU, &action, nullptr);
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGXCPU;
        return timer_create(CLOCK_PROCESS_CPUTIME_ID, &event, &timer) == 0;
    }();
    // Without a timer the budgets do nothing and the input runs without this limit.
    return made ? &timer : nullptr;
}

void set_budget_timer(int seconds) {
    if (timer_t* timer = budget_timer()) {
        itimerspec when{};
        // Only it_value is set, so the timer fires once; 0 seconds disarms it, which the CpuBudget
        // destructor relies on.
        when.it_value.tv_sec = seconds;
        timer_settime(*timer, 0, &when, nullptr);
    }
}

}  // namespace

CpuBudget::CpuBudget(int seconds) {
    set_budget_timer(seconds);
}

CpuBudget::~CpuBudget() {
    set_budget_timer(0);
}

const std::filesystem::path& scratch_directory() {
    static Scratch scratch;
    return scratch.path;
}

void empty_directory(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Permissions come first, since a directory without owner write access would keep its entries;
    // each one is opened up before the iterator descends into it.
    for (auto& entry : fs::recursive_directory_iterator(dir, ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    fs::create_directories(dir, ec);
}

void write_file(const std::filesystem::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) broken("cannot write " + path.string());
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> files_below(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec)) files.push_back(fs::relative(entry.path(), dir).string());
    }
    // Directory iteration order is unspecified; sorting gives the same list for the same files.
    std::sort(files.begin(), files.end());
    return files;
}

void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::vector<std::vector<std::uint8_t>> keys_from_bytes(std::string_view bytes) {
    std::vector<std::vector<std::uint8_t>> keys;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        // A 0 as the last byte has no partner and becomes a plain key: 65, 0, 59, 0 gives {65},
        // {0, 59}, {0}.
        if (byte == 0 && i + 1 < bytes.size()) {
            keys.push_back({0, static_cast<std::uint8_t>(bytes[++i])});
        } else {
            keys.push_back({byte});
        }
    }
    return keys;
}

SplitInput split_at_nul(std::string_view data) {
    const std::size_t nul = data.find('\0');
    // Both parts are views into the caller's bytes, which must outlive them.
    if (nul == std::string_view::npos) return {data, {}};
    return {data.substr(0, nul), data.substr(nul + 1)};
}

}  // namespace fuzz
