// The fault-injection seam of the emulated DOS machine: every file,
// directory and search operation asks it first, so that a test (or a person
// trying out the error dialogs) can make the n-th operation of a kind fail
// with a chosen DOS code, such as a full disk (101), a write-protected disk
// (150), a drive that is not ready (152) or an invalid drive (15).
#pragma once

#include <optional>
#include <string>
#include <vector>

// The kinds of operation that count.
enum class DosFaultOp {
    read,    // dos_read
    write,   // dos_write
    create,  // dos_create, dos_create_new, dos_create_temp
    open,    // dos_open
    dir,     // dos_mkdir, dos_rmdir, dos_chdir, dos_delete, dos_rename,
             // dos_replace_file, dos_set_attributes, dos_find_first
    any,     // every operation above
};

// One planned fault: the n-th operation of `op` (counting from 1 after the
// plan was set) fails with `code`; with `sticky` every later one fails too.
struct DosFault {
    DosFaultOp op = DosFaultOp::any;
    int nth = 1;
    int code = 0;
    bool sticky = false;
};

// The machine's plan: the faults, how many operations of each kind ran and
// how many times a planned fault was taken.
struct DosFaultPlan {
    std::vector<DosFault> faults;
    int counts[6] = {0, 0, 0, 0, 0, 0};  // indexed by DosFaultOp
    int taken = 0;
};

// Parses INSTALL_FAULT's value: comma-separated items "op:n:code", where op
// is read, write, create, open, dir or any, n >= 1 (a trailing '+' makes
// the fault sticky: "write:3+:101") and code 1..255. nullopt (with
// `problem` set) when the text is malformed.
std::optional<std::vector<DosFault>> parse_dos_faults(const std::string& text,
                                                      std::string& problem);

// Replaces the faults of the process's machine and restarts the counts.
void dos_set_faults(const std::vector<DosFault>& faults);

// Counts one operation of `op` and returns the code it must fail with, or 0.
// Called by the machine's operations, not by their users.
int dos_take_fault(DosFaultOp op);

// One line that tells whoever planned the faults what came of them:
// "INSTALL_FAULT: 1 fault taken; operations: read 12, write 40, create 13,
// open 20, dir 9". Without a plan the operations are not counted and the
// text is empty. A plan whose n-th operation never came shows 0 taken and
// how far the run got, so a sweep over n knows where to stop.
std::string dos_fault_summary();
