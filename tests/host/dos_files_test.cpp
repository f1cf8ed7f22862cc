// Files and directories on the emulated drives: the DOS codes of the
// failures the installer meets, read-only files, short writes, dates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/dir_search.h"
#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "host/dos_files.h"
#include "tests/host/dos_fixture.h"

namespace fs = std::filesystem;

namespace {

// Exercises the DOS file and directory calls against real files in a host tree. Tests prepare
// files on the host side, act through paths on the emulated drives, then check the returned code,
// the host tree or both. A DosFile carries the open state from call to call: a successful open or
// create fills it, dos_close empties it, and reading or writing through a closed one gives
// dos_invalid_handle. Many tests build on the state left by their earlier calls, so the steps
// cannot be reordered freely.
class DosFiles : public DosFixture {
  protected:
    void SetUp() override {
        DosFixture::SetUp();
        standard_machine();
    }

    // Clears the write bits for owner, group and others and leaves the remaining bits alone, so
    // the file can still be read.
    void make_read_only(const std::string& relative) {
        fs::permissions(host(relative),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    // Returns the DOS code so that a caller can expect a failure; only a successful write must
    // have stored the whole text. An empty text is passed on as a write of no bytes, which cuts
    // the file at its position.
    int write_text(DosFile& file, const std::string& text) {
        std::size_t written = 0;
        int code = dos_write(file, text.data(), text.size(), written);
        EXPECT_TRUE(code != dos_ok || written == text.size());
        return code;
    }

    // Reads until a call gives no bytes, which marks the end of the file. A 14-byte text comes as
    // two full pieces of 7 and then an empty read.
    std::string read_all(const std::string& dos_path) {
        DosFile file;
        EXPECT_EQ(dos_open(dos_path, DosAccess::read_only, file), dos_ok);
        std::string text;
        char buffer[7];  // small, so that reads come in several pieces
        std::size_t got = 0;
        while (dos_read(file, buffer, sizeof buffer, got) == dos_ok && got > 0)
            text.append(buffer, got);
        EXPECT_EQ(dos_close(file), dos_ok);
        return text;
    }
};

TEST_F(DosFiles, CreateWriteReadAndSeek) {
    make_dir("c/Qorm");
    DosFile file;
    ASSERT_EQ(dos_create("C:\\qorm\\New File.TXT", file), dos_ok);
    EXPECT_EQ(write_text(file, "hello, drive C"), dos_ok);
    std::int64_t position = 0;
    // Offset 7 is just past "hello, ", so the five new bytes overwrite "drive" in place. The
    // length stays 14, which the seek to the end confirms.
    ASSERT_EQ(dos_seek(file, 7, DosSeek::from_start, position), dos_ok);
    EXPECT_EQ(write_text(file, "DRIVE"), dos_ok);
    ASSERT_EQ(dos_seek(file, 0, DosSeek::from_end, position), dos_ok);
    EXPECT_EQ(position, 14);
    ASSERT_EQ(dos_close(file), dos_ok);
    EXPECT_FALSE(file.is_open());
    // The first close emptied the handle, so a second one is an error and not a silent success.
    EXPECT_EQ(dos_close(file), dos_invalid_handle);

    EXPECT_EQ(read_host("c/Qorm/New File.TXT"), "hello, DRIVE C");  // the name as written
    EXPECT_EQ(read_all("C:\\QORM\\NEW FILE.TXT"), "hello, DRIVE C");

    // Creating again empties the file; a write of no bytes cuts it at the
    // position, as DOS does.
    ASSERT_EQ(dos_create("C:\\QORM\\NEW FILE.TXT", file), dos_ok);
    EXPECT_EQ(write_text(file, "0123456789"), dos_ok);
    ASSERT_EQ(dos_seek(file, 4, DosSeek::from_start, position), dos_ok);
    // At position 4 this drops "456789" and leaves "0123".
    EXPECT_EQ(write_text(file, ""), dos_ok);
    ASSERT_EQ(dos_close(file), dos_ok);
    EXPECT_EQ(read_host("c/Qorm/New File.TXT"), "0123");
}

TEST_F(DosFiles, FailuresGiveTheirDosCodes) {
    make_file("c/ro.txt", "keep");
    make_read_only("c/ro.txt");
    make_dir("c/Dir");
    make_file("c/Full/x.txt");
    DosFile file;
    std::size_t n = 0;
    char byte = 0;
    // A missing last name is file not found, a missing directory on the way is path not found. A
    // wildcard is not expanded: *.TXT fails although ro.txt would match it.
    EXPECT_EQ(dos_open("C:\\MISSING.TXT", DosAccess::read_only, file), dos_file_not_found);
    EXPECT_EQ(dos_open("C:\\NODIR\\X.TXT", DosAccess::read_only, file), dos_path_not_found);
    EXPECT_EQ(dos_open("C:\\DIR", DosAccess::read_only, file), dos_access_denied);
    EXPECT_EQ(dos_open("C:\\*.TXT", DosAccess::read_only, file), dos_file_not_found);
    EXPECT_EQ(dos_open("B:\\X.TXT", DosAccess::read_only, file), dos_invalid_drive);
    EXPECT_EQ(dos_create("C:\\NODIR\\X.TXT", file), dos_path_not_found);
    EXPECT_EQ(dos_create("C:\\DIR", file), dos_access_denied);
    EXPECT_EQ(dos_create("C:\\", file), dos_access_denied);
    // The existing x.txt is found whatever the case, so no second file differing only in case is
    // made beside it.
    EXPECT_EQ(dos_create_new("C:\\FULL\\X.TXT", file), dos_file_exists);
    // The failed calls above left the handle closed, which is what these two rely on.
    EXPECT_EQ(dos_read(file, &byte, 1, n), dos_invalid_handle);
    EXPECT_EQ(dos_write(file, &byte, 1, n), dos_invalid_handle);

    // A read-only file can be read, but not written, emptied or deleted,
    // even by a host user who could write anything.
    EXPECT_EQ(dos_open("C:\\RO.TXT", DosAccess::write_only, file), dos_access_denied);
    EXPECT_EQ(dos_open("C:\\RO.TXT", DosAccess::read_write, file), dos_access_denied);
    EXPECT_EQ(dos_create("C:\\RO.TXT", file), dos_access_denied);
    EXPECT_EQ(dos_delete("C:\\RO.TXT"), dos_access_denied);
    // The content shows that the refused create did not empty the file first.
    EXPECT_EQ(read_all("C:\\RO.TXT"), "keep");

    EXPECT_EQ(dos_delete("C:\\DIR"), dos_access_denied);
    EXPECT_EQ(dos_delete("C:\\MISSING.TXT"), dos_file_not_found);
    EXPECT_EQ(dos_delete("C:\\NODIR\\X.TXT"), dos_path_not_found);
    ASSERT_EQ(dos_delete("C:\\full\\X.TXT"), dos_ok);
    EXPECT_FALSE(fs::exists(host("c/Full/x.txt")));
}

TEST_F(DosFiles, DirectoriesAsDosMakesAndRemovesThem) {
    EXPECT_EQ(dos_mkdir("C:\\NewDir"), dos_ok);
    EXPECT_TRUE(fs::is_directory(host("c/NewDir")));
    EXPECT_EQ(dos_mkdir("C:\\NEWDIR"), dos_access_denied);  // DOS's answer for "exists"
    // A bare drive means its current directory, here the root, which already exists.
    EXPECT_EQ(dos_mkdir("C:"), dos_access_denied);
    EXPECT_EQ(dos_mkdir("C:\\A\\B"), dos_path_not_found);
    // With a trailing backslash the last name must be an existing directory. While SUB is missing
    // the path is not found; once it is made, the same text finds it and is refused as existing.
    EXPECT_EQ(dos_mkdir("C:\\NEWDIR\\SUB\\"), dos_path_not_found);
    EXPECT_EQ(dos_mkdir("C:\\NEWDIR\\SUB"), dos_ok);
    EXPECT_EQ(dos_mkdir("C:\\NEWDIR\\SUB\\"), dos_access_denied);

    EXPECT_EQ(dos_rmdir("C:\\NEWDIR"), dos_access_denied);  // not empty
    // No drive is selected here: being current on its own drive is enough to protect SUB. Going
    // back to the root releases it for the rmdir below.
    ASSERT_EQ(dos_chdir("C:\\NEWDIR\\SUB"), dos_ok);
    EXPECT_EQ(dos_rmdir("C:\\NEWDIR\\SUB"), dos_access_denied);  // current directory of C:
    ASSERT_EQ(dos_chdir("C:\\"), dos_ok);
    EXPECT_EQ(dos_rmdir("C:\\NEWDIR\\SUB"), dos_ok);
    EXPECT_EQ(dos_rmdir("C:\\NEWDIR\\SUB"), dos_path_not_found);
    EXPECT_EQ(dos_rmdir("C:\\"), dos_access_denied);
}

TEST_F(DosFiles, RenameStaysOnItsDriveAndReplaceSwapsInOneStep) {
    make_file("c/a.txt", "new");
    make_file("c/b.txt", "old");
    make_file("c/ro.txt", "ro");
    make_read_only("c/ro.txt");
    EXPECT_EQ(dos_rename("C:\\A.TXT", "D:\\A.TXT"), dos_not_same_device);
    // A rename never takes the place of an existing file; dos_replace_file is the call for that.
    EXPECT_EQ(dos_rename("C:\\A.TXT", "C:\\B.TXT"), dos_access_denied);
    EXPECT_EQ(dos_rename("C:\\NONE.TXT", "C:\\C.TXT"), dos_file_not_found);
    // The refusal must leave a.txt where it was, as the next replace moves it.
    EXPECT_EQ(dos_replace_file("C:\\A.TXT", "C:\\RO.TXT"), dos_access_denied);
    ASSERT_EQ(dos_replace_file("C:\\A.TXT", "C:\\B.TXT"), dos_ok);
    // The target keeps the host's spelling b.txt although the call named it B.TXT.
    EXPECT_EQ(read_host("c/b.txt"), "new");
    EXPECT_FALSE(fs::exists(host("c/a.txt")));
    ASSERT_EQ(dos_rename("C:\\B.TXT", "C:\\Moved.txt"), dos_ok);
    EXPECT_EQ(read_host("c/Moved.txt"), "new");
}

TEST_F(DosFiles, TemporaryFilesGetFreshNames) {
    make_dir("c/Dest");
    DosFile first, second;
    std::string first_path, second_path;
    ASSERT_EQ(dos_create_temp("C:\\DEST", first, first_path), dos_ok);
    // The directory may end in a backslash or not.
    ASSERT_EQ(dos_create_temp("C:\\DEST\\", second, second_path), dos_ok);
    EXPECT_NE(first_path, second_path);
    // The path comes back with the directory as the caller wrote it, not as the host spells it,
    // followed by a name of eight characters.
    EXPECT_EQ(first_path.rfind("C:\\DEST\\", 0), 0u);
    EXPECT_EQ(first_path.size(), std::string("C:\\DEST\\").size() + 8);
    EXPECT_EQ(write_text(first, "data"), dos_ok);
    dos_close(first);
    dos_close(second);
    EXPECT_EQ(read_all(first_path), "data");
    EXPECT_EQ(dos_create_temp("C:\\NODIR", first, first_path), dos_path_not_found);
}

// A file known by where it was made (its DosEntry) is put in place and
// deleted in that directory, even once the directory's name leads out of
// the drive: nothing stays behind inside, nothing outside is touched.
TEST_F(DosFiles, AnEntryActsWhereTheFileWasMadeAfterItsDirectoryIsSwapped) {
    make_dir("c/SUB");
    make_file("outside/KEEP", "outside");
    // Moves the real directory to WAS and puts a link to the outside under its old name. C:\SUB
    // then leads out of the drive while the files made in it are still inside.
    auto swap_sub = [&] {
        fs::rename(host("c/SUB"), host("c/WAS"));
        fs::create_directory_symlink(host("outside"), host("c/SUB"));
    };
    // Removes the link itself, not what it points to. It has to go first, because a directory
    // cannot be renamed onto a link.
    auto unswap = [&] {
        fs::remove(host("c/SUB"));
        fs::rename(host("c/WAS"), host("c/SUB"));
    };
    DosFile file;
    std::string dos_path;
    ASSERT_EQ(dos_create_temp("C:\\SUB", file, dos_path), dos_ok);
    EXPECT_EQ(write_text(file, "made"), dos_ok);
    // Copied before the close because it is used long after the handle is gone.
    const DosEntry made = file.entry;
    dos_close(file);
    swap_sub();
    // By name the source now runs through the link and is refused. The entry gets past that, but
    // its target is still resolved by name, so another drive or a path through the link fails.
    EXPECT_EQ(dos_replace_file(dos_path, "C:\\WAS\\BY_NAME.TXT"), dos_path_not_found);
    EXPECT_EQ(dos_replace_file(made, "D:\\X.TXT"), dos_not_same_device);
    EXPECT_EQ(dos_replace_file(made, "C:\\SUB\\KEEP"), dos_path_not_found);
    ASSERT_EQ(dos_replace_file(made, "C:\\WAS\\DONE.TXT"), dos_ok);
    EXPECT_EQ(read_host("c/WAS/DONE.TXT"), "made");
    // The replace moved the file away, so the entry finds nothing under its old name.
    EXPECT_EQ(dos_replace_file(made, "C:\\WAS\\AGAIN.TXT"), dos_file_not_found);
    unswap();

    ASSERT_EQ(dos_create_temp("C:\\SUB", file, dos_path), dos_ok);
    const DosEntry second = file.entry;
    dos_close(file);
    swap_sub();
    EXPECT_EQ(dos_delete(dos_path), dos_path_not_found);
    EXPECT_EQ(dos_delete(second), dos_ok);
    EXPECT_EQ(dos_delete(second), dos_file_not_found);
    // An entry that was never filled in is simply not found.
    EXPECT_EQ(dos_delete(DosEntry{}), dos_file_not_found);
    unswap();

    // SUB is the real directory again here. Only the replaced file may be left in it, which shows
    // that the second temporary file was deleted. With one name expected in each listing, the
    // order of iteration does not matter.
    std::vector<std::string> inside, outside;
    for (const auto& entry : fs::directory_iterator(host("c/SUB")))
        inside.push_back(entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator(host("outside")))
        outside.push_back(entry.path().filename().string());
    EXPECT_EQ(inside, std::vector<std::string>{"DONE.TXT"});
    EXPECT_EQ(outside, std::vector<std::string>{"KEEP"});
    EXPECT_EQ(read_host("outside/KEEP"), "outside");
}

TEST_F(DosFiles, DateTimePermissionsAndAttributesTravelWithCopies) {
    make_file("c/prog", "#!/bin/sh\n");
    fs::permissions(host("c/prog"), fs::perms(0755));
    DosFile source, target;
    ASSERT_EQ(dos_open("C:\\PROG", DosAccess::read_only, source), dos_ok);
    ASSERT_EQ(dos_create("C:\\COPY", target), dos_ok);
    DosFileTime stamp{946684800, 123456789}, seen;
    ASSERT_EQ(dos_set_file_time(source, stamp), dos_ok);  // allowed on a read handle, as on DOS
    ASSERT_EQ(dos_get_file_time(source, seen), dos_ok);
    EXPECT_EQ(seen.seconds, stamp.seconds);
    EXPECT_EQ(seen.nanoseconds, stamp.nanoseconds);
    ASSERT_EQ(dos_set_file_time(target, seen), dos_ok);
    ASSERT_EQ(dos_copy_permissions(source, target), dos_ok);
    dos_close(source);
    dos_close(target);
    struct stat st;
    // Asks the host directly, after both handles are closed. The mask drops the file type bits
    // that st_mode also holds.
    ASSERT_EQ(stat(host("c/COPY").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_EQ(st.st_mtim.tv_sec, stamp.seconds);

    unsigned attributes = 0;
    ASSERT_EQ(dos_set_attributes("C:\\COPY", attr_read_only), dos_ok);
    ASSERT_EQ(dos_get_attributes("C:\\COPY", attributes), dos_ok);
    // Archive is reported too, although only read-only was set.
    EXPECT_EQ(attributes, attr_archive | attr_read_only);
    EXPECT_EQ(dos_delete("C:\\COPY"), dos_access_denied);
    ASSERT_EQ(dos_set_attributes("C:\\COPY", 0), dos_ok);
    EXPECT_EQ(dos_delete("C:\\COPY"), dos_ok);

    // The attribute binds later opens, not the handle that created the file.
    ASSERT_EQ(dos_create("C:\\LOCKED", target, attr_read_only), dos_ok);
    EXPECT_EQ(write_text(target, "still writable through this handle"), dos_ok);
    dos_close(target);
    EXPECT_EQ(dos_open("C:\\LOCKED", DosAccess::read_write, target), dos_access_denied);
    make_file("c/.hidden");
    ASSERT_EQ(dos_get_attributes("C:\\.HIDDEN", attributes), dos_ok);
    // Hidden comes from the leading dot of the host name; nothing set it here.
    EXPECT_EQ(attributes, attr_archive | attr_hidden);
    ASSERT_EQ(dos_get_attributes("C:\\", attributes), dos_ok);
    EXPECT_EQ(attributes, attr_directory);
}

// A file size limit makes the host store only part of a write, which is
// what a full disk does; DOS programs learn of it as error 101. Run in a
// child process so that the limit touches nothing else.
TEST_F(DosFiles, ShortWriteIsDiskFull) {
    DosFile file;
    // Opened before the fork, so the child inherits the descriptor and its writes land in the same
    // file.
    ASSERT_EQ(dos_create("C:\\BIG.BIN", file), dos_ok);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills a process that writes past the limit. Ignored, it lets the
        // write return an error that can be mapped.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {
            1000, 1000
        };
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string block(4096, 'x');
        std::size_t written = 0;
        int code = dos_write(file, block.data(), block.size(), written);
        // Of 4096 bytes 1000 fit, and the count says so along with the error. The next write finds
        // no room at all and reports 0. The results are kept as flags because a failed expectation
        // in the child would not reach the parent.
        bool first_ok = code == dos_disk_full && written == 1000;
        code = dos_write(file, block.data(), 10, written);
        bool second_ok = code == dos_disk_full && written == 0;
        // Leaves at once, without running the exit handlers or flushing the buffers copied from
        // the parent. The status alone carries the result.
        _exit(first_ok && second_ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status means something only if the child ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    dos_close(file);
    EXPECT_EQ(fs::file_size(host("c/BIG.BIN")), 1000u);  // what fitted stays
}

}  // namespace
