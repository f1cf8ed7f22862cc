// The README's "Your own installer" example, run as a newcomer runs it: the
// shell block as the README holds it, in a directory of its own whose
// build/ is this build, then the installer it made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/install_run.h"

namespace fs = std::filesystem;

namespace {

// The first ```sh block after `heading` in the README; empty when missing.
std::string shell_block_after(const std::string& readme, const std::string& heading) {
    const std::size_t at = readme.find(heading);
    if (at == std::string::npos) return "";
    const std::size_t start = readme.find("```sh\n", at);
    if (start == std::string::npos) return "";
    const std::size_t body = start + 6;
    const std::size_t end = readme.find("\n```\n", body);
    if (end == std::string::npos) return "";
    return readme.substr(body, end + 1 - body);
}

TEST(ReadmeExample, YourOwnInstallerRunsAsWritten) {
    const std::string block = shell_block_after(
        read_file(std::string(PROJECT_SOURCE_DIR) + "/README.md"), "Your own installer:");
    ASSERT_NE(block.find("install-script"), std::string::npos) << block;

    TempDir work{"readme"};
    fs::create_directory(work.file("build"));
    fs::create_directory_symlink(std::string(PROJECT_BINARY_DIR) + "/bin", work.file("build/bin"));
    write_file(work.file("example.sh"), block);
    // Nothing of the test's environment but PATH, as in a fresh shell.
    const CommandResult run =
        run_command("cd " + shell_quoted(work.path()) + " && env -i PATH=\"$PATH\" HOME=" +
                    shell_quoted(work.path()) + " sh -eu example.sh");
    ASSERT_EQ(run.status, 0) << block << "\n" << run.output;
    EXPECT_EQ(read_file(work.file("dos_c/TOOLS/TOOL.TXT")), "A tool of my own.\n");
    EXPECT_NE(run.output.find("A tool of my own."), std::string::npos) << run.output;
}

}  // namespace
