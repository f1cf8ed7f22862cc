// File modification times and the program's own path.
#include "host/file_time.h"

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/program_path.h"

namespace {

// Checks the host's file times and the location of the running program against values known by
// other means. The first test stamps a temporary file and reads the time back by path and by open
// stream; the second compares the program's path with what /proc/self/exe resolves to.
TEST(FileTime, ReadsTheModificationTimeByPathAndOfAnOpenFile) {
    std::string path = (std::filesystem::temp_directory_path() / "file_time_XXXXXX").string();
    // mkstemp replaces the X's in place, so path then holds the real name.
    int fd = mkstemp(path.data());
    ASSERT_GE(fd, 0);
    close(fd);
    // Access time comes first and modification time second; they differ so that a mix-up would
    // show.
    utimbuf times{1000000000, 1234567890};
    ASSERT_EQ(utime(path.c_str(), &times), 0);

    EXPECT_EQ(file_modification_time(path), 1234567890);
    std::FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file_modification_time(file), 1234567890);
    std::fclose(file);
    std::filesystem::remove(path);
    EXPECT_EQ(file_modification_time(path), -1);
    EXPECT_EQ(file_modification_time(static_cast<std::FILE*>(nullptr)), -1);
}

TEST(ProgramPath, IsTheResolvedExecutable) {
    std::string path = program_path();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path, std::filesystem::canonical("/proc/self/exe").string());
    EXPECT_TRUE(path.ends_with("/host_files_tests"));
    EXPECT_EQ(program_directory() + "host_files_tests", path);
}

}  // namespace
