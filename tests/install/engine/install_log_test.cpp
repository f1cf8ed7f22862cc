// Tests of the install log: OPENLOG creates or empties it, each line ends in
// CR LF, a failed write stops the logging for the rest of the run, and a
// failed OPENLOG leaves the state as it was.
#include "install/engine/install_log.h"

#include "host/dos_errors.h"
#include "tests/install/extract/install_fixture.h"

namespace {

class InstallLog : public InstallFixture {};

TEST_F(InstallLog, OpenlogEmptiesTheFileAndLinesEndInCrLf) {
    write("c/LOG.TXT", "old contents\r\n");
    run(Script().step(Opcode::OPENLOG, "C:\\LOG.TXT"));  // the run closes it
    EXPECT_EQ(read("c/LOG.TXT"), "");
    EXPECT_FALSE(engine_state().log_open);

    run(Script().step(Opcode::OPENLOG, "C:\\LOG.TXT"));
    ASSERT_FALSE(engine_state().log_open);
    ASSERT_EQ(dos_create("C:\\LOG.TXT", engine_state().log_file), dos_ok);
    engine_state().log_open = true;
    write_log_line(engine_state(), "Copied file: C:\\D\\A");
    write_log_line(engine_state(), "");
    dos_close(engine_state().log_file);
    EXPECT_EQ(read("c/LOG.TXT"), "Copied file: C:\\D\\A\r\n\r\n");
}

TEST_F(InstallLog, AFailedWriteStopsTheLog) {
    ASSERT_EQ(dos_create("C:\\LOG.TXT", engine_state().log_file), dos_ok);
    engine_state().log_open = true;
    write_log_line(engine_state(), "first");
    dos_set_faults({{DosFaultOp::write, 1, dos_disk_full, false}});
    write_log_line(engine_state(), "lost");
    EXPECT_FALSE(engine_state().log_open);
    dos_set_faults({});
    write_log_line(engine_state(), "never tried");
    EXPECT_TRUE(engine_state().log_file.is_open());  // left for the end of the run
    dos_close(engine_state().log_file);
    EXPECT_EQ(read("c/LOG.TXT"), "first\r\n");
}

TEST_F(InstallLog, FailedOpenlogKeepsTheStateAsItWas) {
    run(Script().step(Opcode::OPENLOG, "C:\\NO\\SUCH\\LOG.TXT"));
    EXPECT_FALSE(engine_state().log_open);
    EXPECT_FALSE(exists("c/NO"));

    // An open log stays open and in use when a second OPENLOG fails.
    run(Script()
            .step(Opcode::OPENLOG, "C:\\LOG.TXT")
            .step(Opcode::OPENLOG, "C:\\NO\\LOG.TXT")
            .step(Opcode::INSTALLFILES)
            .step(Opcode::DESTDIR, "C:\\NEW")
            .step(Opcode::ENDINSTALL));
    EXPECT_EQ(read("c/LOG.TXT"), "Created directory: C:\\NEW\r\n");
}

}  // namespace
