// The member being written when its directory changes under it: a
// directory of the drive exchanged for a link to the outside between the
// member's creation and its end leaves nothing of the member behind, in
// the drive or outside it.
#include "install/extract/member_output.h"

#include <unistd.h>

#include "host/dos_errors.h"
#include "tests/install/extract/install_fixture.h"

namespace {

class MemberOutput : public InstallFixture {
  protected:
    // C:\D holds OLD.TXT; the outside directory holds OLD.TXT too.
    void SetUp() override {
        InstallFixture::SetUp();
        write("c/D/OLD.TXT", "old");
        write("outside/OLD.TXT", "outside");
    }

    void swap_in_link() const {
        std::filesystem::rename(host("c/D"), host("c/D.WAS"));
        ASSERT_EQ(symlink(host("outside").c_str(), host("c/D").c_str()), 0);
    }
};

TEST_F(MemberOutput, ADirectorySwappedBeforeTheEndLeavesNothingOfTheMember) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "damaged");
        ASSERT_EQ(member_create("C:\\D\\", "OLD.TXT", false), dos_ok);
        for (char byte : std::string("new contents")) member_write_byte(std::uint8_t(byte));
        swap_in_link();
        const int code = member_close(complete);
        if (complete) {
            EXPECT_NE(code, dos_ok);
        }
        EXPECT_EQ(names_in("c/D.WAS"), std::vector<std::string>{"OLD.TXT"});
        EXPECT_EQ(read("c/D.WAS/OLD.TXT"), "old");
        EXPECT_EQ(names_in("outside"), std::vector<std::string>{"OLD.TXT"});
        EXPECT_EQ(read("outside/OLD.TXT"), "outside");
        std::filesystem::remove(host("c/D"));
        std::filesystem::rename(host("c/D.WAS"), host("c/D"));
    }
}

}  // namespace
