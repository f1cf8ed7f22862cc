// Fuzz target: archive extraction of arbitrary archive files into C:\DEST on
// emulated drives of a scratch directory. Nothing may land outside DEST
// (apart from the install log), the files in DEST are exactly those the log
// claims as extracted, whatever the result, and each holds what its member's
// stream decodes to when read straight from memory.
//
// Input: one byte whose low bit answers every overwrite question (1 Y,
// 0 N), then the archive. A member takes at least three bytes, so one key
// per input byte answers every question the archive can raise.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/install_harness.h"
#include "host/dos_errors.h"
#include "host/dos_files.h"
#include "install/engine/archive_step.h"
#include "install/engine/engine_state.h"
#include "install/extract/archive_extract.h"
#include "install/extract/lzw_codec.h"
#include "install/extract/member_name.h"

namespace {

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The DEST file names the log claims, upper-cased.
std::set<std::string> logged_members(const std::string& log) {
    const std::string prefix = "Extracted file: C:\\DEST\\";
    std::set<std::string> names;
    std::size_t at = 0;
    while (at < log.size()) {
        std::size_t end = log.find("\r\n", at);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(at, end - at);
        at = end + 2;
        if (line.rfind("Extracted file: ", 0) != 0) continue;
        fuzz::require(line.rfind(prefix, 0) == 0, "members are extracted into the destination");
        names.insert(upper(line.substr(prefix.size())));
    }
    return names;
}

// What each destination file should hold, read from the archive bytes
// without the extraction's buffers: the members in order up to the first
// damaged one, each file taking the first member of its name when existing
// files are kept and the last when they are replaced.
std::map<std::string, std::string> expected_files(std::string_view archive, bool replace) {
    std::map<std::string, std::string> files;
    fuzz::require(lzw_open(block_allocate, 14, block_release) == LZW_OPENED, "the codec opens");
    std::size_t at = 0;
    for (;;) {
        if (at < archive.size() && archive[at] == '\0') ++at;  // the previous stream's tail
        if (at == archive.size()) break;
        const std::size_t nul = archive.find('\0', at);
        if (nul == std::string_view::npos) break;
        const std::string name = member_file_name(archive.substr(at, nul - at));
        at = nul + 1;
        if (!is_plain_member_name(name)) break;
        std::string content;
        const int result = lzw_unpack_with(
            [&] {
                return at < archive.size() ? int{static_cast<std::uint8_t>(archive[at++])} : -1;
            },
            [&](std::uint8_t byte) { content.push_back(static_cast<char>(byte)); });
        if (result != LZW_OK) break;
        const std::string key = upper(name);
        if (replace || files.count(key) == 0) files[key] = content;
    }
    lzw_close(block_release);
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::CpuBudget budget;
    if (size == 0) return 0;
    const std::filesystem::path root = fuzz::scratch_directory() / "archive";
    const char answer = (data[0] & 1) != 0 ? 'Y' : 'N';
    fuzz::start_install_machine(
        root, std::vector<std::vector<std::uint8_t>>(std::max<std::size_t>(size, 64),
                                                     {static_cast<std::uint8_t>(answer)}));
    fuzz::write_file(root / "a" / "QORM.ARC",
                     std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::filesystem::create_directories(root / "c" / "DEST");

    EngineState& state = engine_state();
    fuzz::require(dos_create("C:\\INSTALL.LOG", state.log_file) == dos_ok, "the log opens");
    state.log_open = true;
    const int result = extract_archive("A:\\QORM.ARC", "C:\\DEST", 1, 1, 7, 0);
    dos_close(state.log_file);
    state.log_open = false;
    fuzz::stop_install_machine();

    fuzz::require(!lzw_is_open(), "extraction closes the codec");
    fuzz::require(result == 0 || result == 223 || result == 101 || result == -2 || result > 0,
                  "a known result");
    const std::map<std::string, std::string> expected = expected_files(
        std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), answer == 'Y');
    std::set<std::string> in_destination;
    for (const std::string& file : fuzz::files_below(root)) {
        if (file == "a/QORM.ARC" || file == "c/INSTALL.LOG") continue;
        fuzz::require(file.rfind("c/DEST/", 0) == 0,
                      ("nothing outside the destination: " + file).c_str());
        const std::string name = file.substr(7);
        fuzz::require(name.find('/') == std::string::npos,
                      "no directory made inside the destination");
        in_destination.insert(upper(name));
        const auto member = expected.find(upper(name));
        fuzz::require(member != expected.end() && fuzz::read_file(root / file) == member->second,
                      ("a file holds its member's data: " + name).c_str());
    }
    fuzz::require(in_destination == logged_members(fuzz::read_file(root / "c" / "INSTALL.LOG")),
                  "the destination holds exactly the members the log claims");
    return 0;
}
