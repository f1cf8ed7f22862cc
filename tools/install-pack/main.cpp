// install-pack: builds, lists and expands installer archives, and codes raw
// LZW streams between standard input and standard output.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/install-pack/archive_tool.h"
#include "tools/install-pack/raw_stream.h"

namespace {

int usage() {
    std::fputs(
        "usage: install-pack ARCHIVE MEMBER...      (MEMBER is PATH or PATH=NAME)\n"
        "       install-pack -l ARCHIVE\n"
        "       install-pack -x ARCHIVE DIR\n"
        "       install-pack --pack [-b 12|13|14] < IN > OUT\n"
        "       install-pack --unpack [-b 12|13|14] < IN > OUT\n",
        stderr);
    return 2;
}

// The width of a raw mode: default 14, or -b N.
bool parse_width(const std::vector<std::string>& args, int& width) {
    width = 14;
    if (args.size() == 1) return true;
    if (args.size() != 3 || args[1] != "-b") return false;
    if (args[2] == "12" || args[2] == "13" || args[2] == "14") {
        width = std::stoi(args[2]);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const std::string& mode = args[0];
    if (mode == "--pack" || mode == "--unpack") {
        int width;
        if (!parse_width(args, width)) return usage();
        return mode == "--pack" ? pack_raw_stream(stdin, stdout, width)
                                : unpack_raw_stream(stdin, stdout, width);
    }
    if (mode == "-l") return args.size() == 2 ? list_archive(args[1]) : usage();
    if (mode == "-x") return args.size() == 3 ? expand_archive(args[1], args[2]) : usage();
    if (mode.starts_with("-") || args.size() < 2) return usage();
    std::vector<PackMember> members;
    for (size_t i = 1; i < args.size(); ++i) members.push_back(parse_pack_member(args[i]));
    return create_archive(args[0], members);
}
