// What `cmake --install` puts on a system, staged with DESTDIR in a
// temporary directory: no program named install on the PATH, the installer
// as qorm-install with its disk, install-script finding its engine, the
// man pages, and the script language with the example scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/install_run.h"

namespace fs = std::filesystem;

namespace {

TEST(InstallTree, ProgramsOnThePathAndTheDiskBehindThem) {
    Machine machine;  // its root holds the staged tree beside drive C
    ASSERT_TRUE(machine.ready());
    const std::string stage = machine.root() + "/stage";
    const CommandResult installed =
        run_command("DESTDIR=" + shell_quoted(stage) + " " + shell_quoted(CMAKE_COMMAND_PATH) +
                    " --install " + shell_quoted(PROJECT_BINARY_DIR) + " --prefix /opt/qorm");
    ASSERT_EQ(installed.status, 0) << installed.output;
    const std::string prefix = stage + "/opt/qorm";

    EXPECT_FALSE(fs::exists(fs::symlink_status(prefix + "/bin/install")))
        << "bin/install would shadow install(1)";
    for (const char* program : {"qorm", "qorm-install", "install-script", "install-pack"})
        EXPECT_TRUE(fs::exists(prefix + "/bin/" + program)) << program;
    for (const char* page : {"qorm.1", "qorm-install.1", "install-script.1", "install-pack.1"})
        EXPECT_GT(fs::file_size(prefix + "/share/man/man1/" + page), 0u) << page;
    // What install-script(1) sends a script writer to.
    for (const char* doc : {"docs/script-language.md", "install/script/qorm_install.iss",
                            "install/script/demo.iss"}) {
        const std::string name = fs::path(doc).filename().string();
        EXPECT_EQ(read_file(prefix + "/share/doc/qorm/" + name),
                  read_file(std::string(PROJECT_SOURCE_DIR) + "/" + doc))
            << doc;
    }

    // qorm-install, started through its link from elsewhere, finds its disk
    // as drive A and installs from it.
    const CommandResult run =
        run_command("cd " + shell_quoted(machine.root()) +
                    " && env -i INSTALL_DRIVE_C=" + shell_quoted(machine.drive_c()) +
                    " INSTALL_KEYS='<Enter><Enter><Enter><Enter><Right><Enter>n<Esc>' " +
                    shell_quoted(prefix + "/bin/qorm-install"));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const std::string& name : disk_files()) {
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(read_file(machine.drive_c() + "/QORM/" + upper),
                  read_file(disk_directory() + "/" + name))
            << name;
    }

    // install-script without --engine builds on the installed engine.
    write_file(machine.root() + "/note.iss",
               "WRITEFILE \"C:\\\\NOTE.TXT\", 1, \"made by a script\"\nEND\n");
    const CommandResult made =
        run_command("cd " + shell_quoted(machine.root()) + " && " +
                    shell_quoted(prefix + "/bin/install-script") + " note.iss -o note");
    ASSERT_EQ(made.status, 0) << made.output;
    const CommandResult note = run_command(
        "cd " + shell_quoted(machine.root()) +
        " && env -i INSTALL_KEYS= INSTALL_DRIVE_C=" + shell_quoted(machine.drive_c()) + " ./note");
    EXPECT_EQ(note.status, 0) << note.output;
    EXPECT_EQ(read_file(machine.drive_c() + "/NOTE.TXT"), "made by a script\r\n");
}

}  // namespace
