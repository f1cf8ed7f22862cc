// Installer archives on host files: a member is its stored name, a 0x00 and
// one LZW stream of width 14 (whose last byte may be a 0x00 tail).
#include "tools/install-pack/archive_tool.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "host/printable_name.h"
#include "install/extract/lzw_codec.h"
#include "install/extract/member_name.h"
#include "tools/install-pack/byte_io.h"
#include "tools/install-pack/codec_runs.h"

namespace {

// CodecSession opens the codec with this width for packing and unpacking alike, so changing it
// makes archives already written unreadable here.
constexpr int archive_width = 14;

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose. The
// result of fclose is dropped, which is why the writing functions flush and check before they
// reset the file.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Memory callback handed to lzw_open; the 16-bit count limits one block to 65535 bytes.
void* heap_allocate(uint16_t count) {
    return std::malloc(count);
}
void heap_release(void* block, uint16_t) {
    std::free(block);
}

// Every message names files or members, and any of them may hold bytes a
// terminal would act on.
int fail(const std::string& what) {
    // The constant result lets callers report and leave in one step with `return fail(...)`.
    std::fprintf(stderr, "install-pack: %s\n", host::printable_name(what).c_str());
    return 1;
}

// The name a member is extracted under, in the letter case DOS ignores.
std::string extracted_name(const std::string& stored_name) {
    // Used for comparing only: expand_archive creates the file under member_file_name's result
    // with its case unchanged. Bytes outside a to z stay as they are.
    std::string name = member_file_name(stored_name);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// Two members that the installer would write to one file: it would ask
// whether to replace the first and keep only the second.
bool find_duplicate(const std::vector<PackMember>& members, std::string& problem) {
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // emplace leaves an existing entry alone, so on a clash `at` points to the earlier
        // member's index and the two can be named together.
        auto [at, added] = seen.emplace(extracted_name(members[i].stored_name), i);
        if (added) continue;
        const PackMember& first = members[at->second];
        // Equal stored names cannot tell the two members apart, so that message gives their host
        // paths instead.
        problem = first.stored_name == members[i].stored_name
                      ? "member name \"" + first.stored_name + "\" given twice (" + first.path +
                            " and " + members[i].path + ")"
                      : "members \"" + first.stored_name + "\" and \"" + members[i].stored_name +
                            "\" are both extracted as " + at->first;
        return true;
    }
    return false;
}

std::string system_error(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

// The codec for the length of one command.
struct CodecSession {
    // Neither codec call passes a handle, and pack_stream and unpack_stream take none, so a
    // session must be alive around them. The destructor closes it on every return path.
    bool ok = lzw_open(heap_allocate, archive_width, heap_release) == LZW_OPENED;
    ~CodecSession() { lzw_close(heap_release); }
};

// `end` also covers a read error, since the reader gives -1 for both; callers check
// reader.failed() after their loop.
enum class NameRead { name, end, damaged };

// Reads the next member's name, first dropping the tail byte the previous
// stream may have left.
NameRead read_member_name(ByteReader& reader, std::string& name) {
    // Clearing first keeps the previous member's name out of a damage message.
    name.clear();
    int b = reader();
    // Only one zero is dropped: 00 41 00 reads as "A", a lone 00 before the end of the file is a
    // clean end, and 00 00 is damaged because the name is empty.
    if (b == 0) b = reader();
    if (b < 0) return NameRead::end;
    while (b > 0) {
        name.push_back(static_cast<char>(b));
        b = reader();
    }
    // Leaving the loop with -1 means the file stopped inside a name, before its closing zero.
    return b == 0 && !name.empty() ? NameRead::name : NameRead::damaged;
}

std::string damaged(const std::string& archive, int index, const std::string& name) {
    return archive + ": damaged archive (member " + std::to_string(index) +
           (name.empty() ? "" : " \"" + name + "\"") + ")";
}

}  // namespace

PackMember parse_pack_member(const std::string& argument) {
    // The first '=' splits, so "a=b=c" stores file "a" as "b=c". "a=" yields an empty name, which
    // create_archive refuses.
    size_t equals = argument.find('=');
    if (equals != std::string::npos)
        return {argument.substr(0, equals), argument.substr(equals + 1)};
    return {argument, std::filesystem::path(argument).filename().string()};
}

int create_archive(const std::string& archive, const std::vector<PackMember>& members) {
    // All names are checked before any file is opened, so a refused list leaves an existing
    // archive and its .part file untouched.
    for (const PackMember& m : members) {
        if (m.stored_name.empty()) return fail(m.path + ": empty member name");
        if (!is_plain_member_name(member_file_name(m.stored_name)))
            return fail("member name \"" + m.stored_name + "\" gives no plain file name (\"" +
                        member_file_name(m.stored_name) + "\")");
    }
    if (std::string problem; find_duplicate(members, problem)) return fail(problem);
    CodecSession codec;
    if (!codec.ok) return fail("cannot set up the codec");
    std::string temporary = archive + ".part";
    File out(std::fopen(temporary.c_str(), "wb"));
    if (!out) return fail(system_error(temporary));
    ByteWriter writer(out.get());
    for (const PackMember& m : members) {
        File in(std::fopen(m.path.c_str(), "rb"));
        if (!in) {
            // The message is built before the cleanup, as closing and removing files can overwrite
            // errno.
            int status = fail(system_error(m.path));
            out.reset();
            std::remove(temporary.c_str());
            return status;
        }
        for (char c : m.stored_name) writer(static_cast<uint8_t>(c));
        writer(0);
        ByteReader reader(in.get());
        // One writer serves all members, so names and streams follow each other with no lengths or
        // index between them.
        pack_stream(reader, writer);
        // To the codec a read error looks like the end of the input; without this check a cut-off
        // member would be stored as if complete.
        if (reader.failed()) {
            int status = fail(system_error(m.path));
            out.reset();
            std::remove(temporary.c_str());
            return status;
        }
    }
    // The writer remembers an earlier refused block, so this one check covers the whole archive.
    // fflush then pushes out what stdio still holds.
    bool written = writer.flush() && std::fflush(out.get()) == 0;
    out.reset();
    if (!written || std::rename(temporary.c_str(), archive.c_str()) != 0) {
        int status = fail(system_error(archive));
        std::remove(temporary.c_str());
        return status;
    }
    return 0;
}

int list_archive(const std::string& archive) {
    File in(std::fopen(archive.c_str(), "rb"));
    if (!in) return fail(system_error(archive));
    CodecSession codec;
    if (!codec.ok) return fail("cannot set up the codec");
    ByteReader reader(in.get());
    ByteWriter discard(nullptr);
    std::string name;
    for (int index = 1;; ++index) {
        NameRead read = read_member_name(reader, name);
        if (read == NameRead::end) break;
        // Decoding also moves the reader on to the next name. A name is printed only after its
        // stream decodes, so the names before a damaged member have already been listed.
        if (read == NameRead::damaged || unpack_stream(reader, discard) != LZW_OK)
            return fail(damaged(archive, index, name));
        std::printf("%s\n", host::printable_name(name).c_str());
    }
    if (reader.failed()) return fail(system_error(archive));
    return std::fflush(stdout) == 0 ? 0 : fail("cannot write standard output");
}

int expand_archive(const std::string& archive, const std::string& directory) {
    File in(std::fopen(archive.c_str(), "rb"));
    if (!in) return fail(system_error(archive));
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) return fail(directory + ": not a directory");
    CodecSession codec;
    if (!codec.ok) return fail("cannot set up the codec");
    ByteReader reader(in.get());
    std::string name;
    for (int index = 1;; ++index) {
        NameRead read = read_member_name(reader, name);
        if (read == NameRead::end) break;
        if (read == NameRead::damaged) return fail(damaged(archive, index, name));
        std::string file_name = member_file_name(name);
        // The name comes from the archive, so it is checked before it becomes part of a host path.
        if (!is_plain_member_name(file_name))
            return fail(archive + ": member \"" + name + "\" gives no plain file name");
        std::filesystem::path target = std::filesystem::path(directory) / file_name;
        std::string temporary = target.string() + ".part";
        File out(std::fopen(temporary.c_str(), "wb"));
        if (!out) return fail(system_error(temporary));
        ByteWriter writer(out.get());
        int result = unpack_stream(reader, writer);
        bool written = writer.flush() && std::fflush(out.get()) == 0;
        out.reset();
        if (result != LZW_OK || !written) {
            std::remove(temporary.c_str());
            // A codec error takes precedence over a failed write. Members expanded earlier stay in
            // the directory.
            return fail(result != LZW_OK ? damaged(archive, index, name)
                                         : system_error(target.string()));
        }
        if (std::rename(temporary.c_str(), target.c_str()) != 0) {
            int status = fail(system_error(target.string()));
            std::remove(temporary.c_str());
            return status;
        }
    }
    if (reader.failed()) return fail(system_error(archive));
    return 0;
}
