// Fuzz target: MODIFYFILE over arbitrary target files and arbitrary block
// texts. Whatever the file holds, the block rewrites it without a dialog,
// keeps an exact backup, leaves no temporary file, writes CR LF lines of at
// most 255 characters with the inserted lines first and the appended lines
// last, and a second pass with nothing to do changes nothing.
//
// Input: block lines, a NUL, then the target's text. A block line's first
// character says what the rest is: M a match, I an inserted line, A an
// appended line, P the PATH addition, X the disable prefix; B alone asks for
// the backup CONFIG.OLD.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/install_harness.h"
#include "host/upper_case.h"
#include "install/engine/engine_state.h"
#include "install/engine/modify_file.h"
#include "install/screen/screen_layer.h"

namespace {

constexpr std::size_t line_limit = 255;

ModifyBlock block_from(std::string_view lines) {
    ModifyBlock block;
    block.target_file = "C:\\CONFIG.SYS";
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        const std::string_view line = lines.substr(0, end);
        lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
        if (line.empty()) continue;
        // Line ends and Ctrl-Z inside a script's string would end the line
        // or the text when the file is read back; a script cannot hold them
        // by accident, so they are left out.
        std::string text;
        for (char c : line.substr(1))
            if (c != '\r' && c != '\x1a') text.push_back(c);
        // The lists hold six of a kind, as collect_modify_block keeps them.
        switch (line[0]) {
            case 'M':
                if (block.disable_matches.size() < modify_list_limit)
                    block.disable_matches.push_back(upper_case(text));
                break;
            case 'I':
                if (block.insert_lines.size() < modify_list_limit)
                    block.insert_lines.push_back(text);
                break;
            case 'A':
                if (block.append_lines.size() < modify_list_limit)
                    block.append_lines.push_back(text);
                break;
            case 'P':
                block.path_add = text;
                break;
            case 'X':
                block.disable_prefix = text;
                break;
            case 'B':
                block.backup_name = "CONFIG.OLD";
                break;
            default:
                break;
        }
    }
    return block;
}

std::vector<std::string> crlf_lines(const std::string& text) {
    fuzz::require(
        text.empty() || (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0),
        "the rewritten file ends with CR LF");
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string cut(const std::string& line) {
    return line.substr(0, line_limit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::CpuBudget budget;
    const fuzz::SplitInput input =
        fuzz::split_at_nul(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::filesystem::path root = fuzz::scratch_directory() / "modify";
    fuzz::start_install_machine(root, {});
    const std::filesystem::path target = root / "c" / "CONFIG.SYS";
    fuzz::write_file(target, input.tail);
    const ModifyBlock block = block_from(input.head);

    modify_text_file(engine_state(), block);
    const std::string first = fuzz::read_file(target);
    fuzz::require(!std::filesystem::exists(root / "c" / "FMODTEMP.X2X"),
                  "no temporary file is left");
    if (!block.backup_name.empty())
        fuzz::require(fuzz::read_file(root / "c" / "CONFIG.OLD") == input.tail,
                      "the backup holds the old text exactly");
    const std::vector<std::string> lines = crlf_lines(first);
    for (const std::string& line : lines)
        fuzz::require(line.size() <= line_limit, "lines hold 255");
    const std::size_t inserted = block.insert_lines.size();
    const std::size_t appended = block.append_lines.size();
    fuzz::require(lines.size() >= inserted + appended, "inserted and appended lines are there");
    for (std::size_t i = 0; i < inserted; ++i)
        fuzz::require(lines[i] == cut(block.insert_lines[i]), "inserted lines come first");
    for (std::size_t i = 0; i < appended; ++i)
        fuzz::require(lines[lines.size() - appended + i] == cut(block.append_lines[i]),
                      "appended lines come last");

    ModifyBlock nothing;
    nothing.target_file = block.target_file;
    modify_text_file(engine_state(), nothing);
    fuzz::require(fuzz::read_file(target) == first, "a rewritten file is stable");
    fuzz::stop_install_machine();
    return 0;
}
