// Host files for tests: whole-file reads and writes, and temporary
// directories that remove themselves.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The whole content of a host file, byte for byte; empty when it cannot be
// read.
std::string read_file(const std::filesystem::path& path);

// The lines of `text` without their line ends; a last line without one
// counts too.
std::vector<std::string> lines_of(const std::string& text);

// The lines of a host file; none when it cannot be read.
std::vector<std::string> read_lines(const std::filesystem::path& path);

// Replaces or creates a host file with exactly `content`; the directory must
// exist. False when the file could not be written whole.
bool write_file(const std::filesystem::path& path, std::string_view content);

// A fresh directory under the system's temporary directory, named after
// `prefix` and given as a canonical path, removed with everything in it
// (read-only entries included) when the object goes. Without a temporary
// directory no test can run: the constructor says so and aborts.
class TempDir {
  public:
    explicit TempDir(std::string_view prefix = "qorm-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};
