// The install disk the build assembles: the installer and the ten files its
// script copies, each made from its source in the tree.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/install_run.h"

namespace {

const std::string source_dir = PROJECT_SOURCE_DIR;

bool is_runnable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IXUSR) != 0;
}

TEST(InstallDisk, EveryFileComesFromItsSource) {
    const std::string disk = disk_directory();
    ASSERT_TRUE(is_runnable(disk + "/install"));
    EXPECT_EQ(read_file(disk + "/install"),
              read_file(std::string(PROJECT_BINARY_DIR) + "/bin/install"));
    ASSERT_TRUE(is_runnable(disk + "/qorm32.exe"));
    // The disk's own build of qorm (stripped), the same program as bin/qorm.
    const CommandResult disk_version =
        run_command(shell_quoted(disk + "/qorm32.exe") + " --version");
    EXPECT_EQ(disk_version.status, 0);
    EXPECT_EQ(
        disk_version.output,
        run_command(shell_quoted(std::string(PROJECT_BINARY_DIR) + "/bin/qorm") + " --version")
            .output);
    for (const char* words : {"res_word.txt", "win_res.txt"})
        EXPECT_EQ(read_file(disk + "/" + words), read_file(source_dir + "/qorm/words/" + words))
            << words;
    for (const char* text : {"history.txt", "license.txt", "packing.lst", "read_me.1st",
                             "sitelice.txt", "warranty.txt"}) {
        const std::string content = read_file(disk + "/" + text);
        EXPECT_FALSE(content.empty()) << text;
        EXPECT_EQ(content, read_file(source_dir + "/dist/" + text)) << text;
    }
}

// SETSPACE's eight digits in the carried script's source, as one number.
long required_space_of_script() {
    std::istringstream source(read_file(source_dir + "/install/script/qorm_install.iss"));
    for (std::string line; std::getline(source, line);) {
        const std::size_t at = line.find("SETSPACE ");
        if (at == std::string::npos || line.find(';') < at) continue;
        std::string digits;
        for (char c : line.substr(at + 9))
            if (std::isdigit(static_cast<unsigned char>(c))) digits = c + digits;
        return digits.size() == 8 ? std::stol(digits) : -1;
    }
    return -1;
}

// The space check before the copy must not pass a drive the files do not
// fit on: the ten files together stay under the figure the script demands,
// and the program among them carries no symbols or debugging information.
TEST(InstallDisk, TheTenFilesFitTheSpaceTheScriptChecksFor) {
    const long required = required_space_of_script();
    ASSERT_GT(required, 0) << "no SETSPACE step in the script";
    std::uintmax_t total = 0;
    for (const std::string& name : disk_files())
        total += std::filesystem::file_size(disk_directory() + "/" + name);
    EXPECT_LT(total, static_cast<std::uintmax_t>(required)) << total << " bytes";

    const std::string program = read_file(disk_directory() + "/qorm32.exe");
    ASSERT_EQ(program.substr(0, 4),
              "\x7f"
              "ELF");
    EXPECT_EQ(program.find(".symtab"), std::string::npos);
    EXPECT_EQ(program.find(".debug_info"), std::string::npos);
}

// Making the disk's program small must not cost it the protections a
// linked program has: the relocations it needs are made at start and then
// made read-only.
TEST(InstallDisk, TheProgramKeepsItsRelocationsReadOnly) {
    const std::string program = read_file(disk_directory() + "/qorm32.exe");
    ASSERT_GE(program.size(), sizeof(Elf64_Ehdr));
    Elf64_Ehdr header;
    std::memcpy(&header, program.data(), sizeof header);
    ASSERT_EQ(header.e_ident[EI_CLASS], ELFCLASS64);
    bool read_only_after_start = false;
    bool bound_at_start = false;
    for (int i = 0; i < header.e_phnum; ++i) {
        const std::size_t at = header.e_phoff + static_cast<std::size_t>(i) * header.e_phentsize;
        ASSERT_LE(at + sizeof(Elf64_Phdr), program.size());
        Elf64_Phdr segment;
        std::memcpy(&segment, program.data() + at, sizeof segment);
        if (segment.p_type == PT_GNU_RELRO) read_only_after_start = true;
        if (segment.p_type != PT_DYNAMIC) continue;
        for (std::size_t d = segment.p_offset;
             d + sizeof(Elf64_Dyn) <= segment.p_offset + segment.p_filesz; d += sizeof(Elf64_Dyn)) {
            ASSERT_LE(d + sizeof(Elf64_Dyn), program.size());
            Elf64_Dyn entry;
            std::memcpy(&entry, program.data() + d, sizeof entry);
            if (entry.d_tag == DT_FLAGS && (entry.d_un.d_val & DF_BIND_NOW)) bound_at_start = true;
            if (entry.d_tag == DT_FLAGS_1 && (entry.d_un.d_val & DF_1_NOW)) bound_at_start = true;
        }
    }
    EXPECT_TRUE(read_only_after_start) << "no GNU_RELRO segment";
    EXPECT_TRUE(bound_at_start) << "symbols bound lazily";
}

// The disk holds the installer and the ten files and nothing else: what
// the source screen offers as A:\ is what the packing list describes.
TEST(InstallDisk, HoldsOnlyTheInstallerAndItsFiles) {
    std::vector<std::string> expected = disk_files();
    expected.push_back("install");
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> found;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(disk_directory()))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

// The packing list names every file of the disk as the installer writes it.
TEST(InstallDisk, ThePackingListNamesEveryFile) {
    const std::string list = read_file(disk_directory() + "/packing.lst");
    std::vector<std::string> names = disk_files();
    names.push_back("install");
    for (std::string name : names) {
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_NE(list.find("\n" + name + " "), std::string::npos) << name;
    }
}

// The manual is the man page as plain text: no overstrikes or escape
// sequences, no line wider than the 80 columns of the viewer.
TEST(InstallDisk, TheManualIsTheManPageAsPlainText) {
    const std::string manual = read_file(disk_directory() + "/qorm32.txt");
    ASSERT_FALSE(manual.empty());
    std::istringstream lines(manual);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        EXPECT_LE(line.size(), 80u) << "line " << number;
        for (char c : line) {
            const unsigned char byte = static_cast<unsigned char>(c);
            ASSERT_TRUE(byte >= 32 && byte < 127)
                << "line " << number << " holds byte " << int(byte);
        }
    }
    // The NAME line of the page source, as groff sets it.
    const std::string page = read_file(source_dir + "/docs/qorm.1");
    const std::size_t name_section = page.find(".SH NAME\n");
    ASSERT_NE(name_section, std::string::npos);
    const std::size_t start = name_section + 9;
    std::string name_line = page.substr(start, page.find('\n', start) - start);
    for (std::size_t at; (at = name_line.find("\\-")) != std::string::npos;)
        name_line.replace(at, 2, "-");
    EXPECT_NE(manual.find(name_line), std::string::npos) << name_line;
}

}  // namespace
