// install-pack: builds, lists and expands installer archives, and codes raw
// LZW streams between standard input and standard output.
#include <cstdio>
#include <string>
#include <vector>

#include "host/printable_name.h"
#include "host/program_version.h"
#include "tools/install-pack/archive_tool.h"
#include "tools/install-pack/raw_stream.h"

namespace {

// Turns the command line into one call of the archive or raw stream code and returns that call's
// result as the exit status. The first argument alone picks the mode, so -b counts only after
// --pack or --unpack. Modes that take operands check the argument count before they index args,
// and a wrong count ends in bad_command_line with status 2. A first argument without a leading
// dash is the archive to create, and the rest are its members.
constexpr const char* usage_text =
    "usage: install-pack ARCHIVE MEMBER...      (MEMBER is PATH or PATH=NAME)\n"
    "       install-pack -l ARCHIVE\n"
    "       install-pack -x ARCHIVE DIR\n"
    "       install-pack --pack [-b 12|13|14] < IN > OUT\n"
    "       install-pack --unpack [-b 12|13|14] < IN > OUT\n"
    "       install-pack --help | --version\n";

// A wrong command line: what is wrong, then the usage, on standard error.
int bad_command_line(const std::string& reason) {
    std::fprintf(stderr, "install-pack: %s\n%s", host::printable_name(reason).c_str(), usage_text);
    return 2;
}

// The width of a raw mode: default 14, or -b N; otherwise the reason in
// `problem`.
bool parse_width(const std::vector<std::string>& args, int& width, std::string& problem) {
    // Set before the first return, so a lone --pack or --unpack runs with 14.
    width = 14;
    if (args.size() == 1) return true;
    if (args[1] != "-b") {
        problem = "unexpected argument " + args[1] + " after " + args[0];
        return false;
    }
    if (args.size() == 2) {
        problem = "-b needs a code width (12, 13 or 14)";
        return false;
    }
    // Tested before the width itself, so `--pack -b 99 x` is reported for the extra x, not for the
    // 99.
    if (args.size() > 3) {
        problem = "unexpected argument " + args[3] + " after -b " + args[2];
        return false;
    }
    // Comparing text means std::stoi sees only these three strings and cannot throw; `012` is
    // refused.
    if (args[2] == "12" || args[2] == "13" || args[2] == "14") {
        width = std::stoi(args[2]);
        return true;
    }
    problem = "-b takes a code width of 12, 13 or 14, not " + args[2];
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return bad_command_line("no archive or mode given");
    const std::string& mode = args[0];
    if (mode == "--help" || mode == "-h") {
        std::fputs(usage_text, stdout);
        return 0;
    }
    if (mode == "--version") {
        std::printf("install-pack (qorm) %s\n", host::program_version());
        return 0;
    }
    if (mode == "--pack" || mode == "--unpack") {
        int width;
        std::string problem;
        if (!parse_width(args, width, problem)) return bad_command_line(problem);
        return mode == "--pack" ? pack_raw_stream(stdin, stdout, width)
                                : unpack_raw_stream(stdin, stdout, width);
    }
    if (mode == "-l") {
        if (args.size() != 2) return bad_command_line("-l takes one archive");
        return list_archive(args[1]);
    }
    if (mode == "-x") {
        if (args.size() != 3) return bad_command_line("-x takes an archive and a directory");
        return expand_archive(args[1], args[2]);
    }
    // Comes after the known options, so a mistyped option is not taken for an archive name. An
    // archive whose name starts with a dash can be given as ./-name.
    if (mode.starts_with("-")) return bad_command_line("unknown option " + mode);
    if (args.size() < 2) return bad_command_line("no members to store in " + mode);
    std::vector<PackMember> members;
    for (size_t i = 1; i < args.size(); ++i) members.push_back(parse_pack_member(args[i]));
    return create_archive(args[0], members);
}
