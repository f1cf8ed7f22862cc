// The recogniser's decisions, one small fixture per case, each checked by the
// whole store it leaves behind (with the delivered word list).
#include <string>

#include "store_dump.h"

namespace {

struct RecogniseCase {
    const char* fixture;   // file under fixtures/recognise
    bool windows;          // run as with -m
    const char* expected;  // dump_store() afterwards
    const char* reserved;  // a word that must be reserved afterwards, or ""
};

const RecogniseCase cases[] = {
    {"global_declaration.c", false, "var{total:int(1)}", ""},
    {"global_assigned.c", false, "var{count:int(-1)}", ""},
    {"definition.c", false, "func{name:char@1 params{k:int} locals{k:int(1)}}", ""},
    {"prototype.c", false, "func{add:int@-1 refs{1}}", ""},
    {"prototype_two_lines.c", false, "func{f:int@-1 refs{1}}; var{z:int(3)}", ""},
    {"define_constant.c", false, "var{MAX:define(1)}", ""},
    {"define_macro.c", false, "func{SQR:define@-1 refs{1}}", ""},
    {"call_in_assignment.c", false,
     "func{f:void@1 calls{get} locals{i:int(3,-4) j:int(3,4)}}; func{get:int@0 refs{4}}", ""},
    {"global_use.c", false,
     "func{f:void@2 params{k:int} locals{k:int(2,4)} globals{total:int(-4)}}; var{total:int(1,-4)}",
     ""},
    {"member_use.c", false,
     "types{node}; func{f:void@1 locals{p:node(3) p->next:node(-4) q:node(3,4)}}", "node"},
    {"typedef_name.c", false, "types{UINT}; var{u:UINT(2)}", "UINT"},
    {"struct_tag.c", false, "types{node}; var{head:node(1)}; var{v:int(1)}", "node"},
    {"window_procedure.c", true,
     "func{f:void@1 globals{WndProc:unknown(3) wc.lpfnWndProc:struct(-3)}}; "
     "var{WndProc:unknown(3)}; "
     "var{wc.lpfnWndProc:struct(-3)}; wndproc{WndProc}",
     ""},
    {"window_procedure.c", false,
     "func{f:void@1 globals{WndProc:unknown(3) wc.lpfnWndProc:struct(-3)}}; "
     "var{WndProc:unknown(3)}; "
     "var{wc.lpfnWndProc:struct(-3)}",
     ""},
    {"subscript_assignment.c", false, "var{i:unknown(1,2)}; var{x:unknown(1,-2)}", ""},
    // A call in a file-level initialiser is a prototype: a ';' follows its ')'.
    {"call_in_initialiser.c", false, "func{f:int@-1 refs{1}}; var{v:int(-1)}", ""},
    // A '(' whose ')' never comes leaves a variable.
    {"unclosed_parenthesis.c", false, "var{g:int(1)}; var{x:int(2)}", ""},
    // The first ')' is followed by '(': a definition, so the next definitions
    // read as calls until the braces return to depth 0.
    {"declarator_definition.c", false,
     "func{catcher:int@1 calls{main helper}}; func{helper:int@0 refs{4}}; func{main:int@0 refs{2}}",
     ""},
    // signal itself is a reserved word of the delivered list: nothing of the
    // declaration is recorded and main is an ordinary definition.
    {"reserved_declarator.c", false, "func{helper:int@0 refs{4}}; func{main:int@2 calls{helper}}",
     ""},
    // Two prototypes in one declaration, each ended by the character after
    // its ')': the functions after them are definitions of their own lines.
    {"two_prototypes.c", false,
     "func{f:int@-1 refs{1}}; func{g:int@-1 refs{1}}; func{h:int@2}; func{k:int@5}", ""},
    // A shift or a comparison assigns nothing; a shift assignment does.
    {"shift_operators.c", false, "func{f:void@1 locals{x:int(3,4,5,-6,-7,8) y:int(3,-4,-5,-8)}}",
     ""},
};

class RecogniserTable : public scan_test::ScanTest {};

TEST_F(RecogniserTable, EveryCaseLeavesTheExpectedStore) {
    for (const RecogniseCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        TearDown();
        SetUp();
        if (c.windows) use_windows_words();
        scan(read_file(scan_test::source_dir() + "/tests/qorm/engine/fixtures/recognise/" +
                       c.fixture));
        EXPECT_EQ(scan_test::dump_store(), c.expected);
        if (*c.reserved) {
            EXPECT_TRUE(is_reserved(c.reserved));
        }
    }
}

}  // namespace
