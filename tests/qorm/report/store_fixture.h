// A symbol store filled directly through its operations, for the section
// tests: modules, definitions, calls, variables and closed bodies.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "qorm/engine/detail_file.h"
#include "qorm/engine/report_settings.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/report/framing.h"
#include "tests/qorm/report/capture.h"

// Gives each section test an empty symbol store and an open detail file, then lets it play the
// part of a parser through small static helpers. A test enters a module, defines a function,
// records calls and variables while that function is current, and closes the body, which writes
// its detail block. The sections are then captured and compared with text built from the framing
// helpers. All of this works on global state, so both SetUp and TearDown reset it.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_run_flags();
        reset_symbol_store();
        // Takes index 0, so the first module a test enters gets index 1.
        module_table_add("[unknown]");
        // A fatal failure here keeps the test body from running without a detail file.
        ASSERT_TRUE(open_detail_file());
        report_settings = ReportSettings{};
        report_settings.print_stamp = "Tue Dec 22 01:02:03 2026\n";
    }
    void TearDown() override {
        close_detail_file();
        reset_symbol_store();
        reset_run_flags();
        report_settings = ReportSettings{};
    }

  public:
    // The helpers are public and static so that free functions outside the fixture can fill the
    // store too.
    static void enter_module(const char* name) { current_module = module_table_add(name); }
    static void define(const char* name, int line, int type = 0) {
        define_function(name, line, static_cast<std::int16_t>(type));
    }
    static void call(const char* name, int line) { add_call(name, line, 0); }
    static void parameter(const char* name, int line, int type) {
        auto t = static_cast<std::int16_t>(type);
        // A parameter is recorded twice, in the parameter tree and among the function's locals,
        // which is why it also appears under LOCAL VARIABLES. It needs current_function set, so
        // define() comes first.
        record_variable(parameter_tree, name, line, t, t, false);
        record_variable(current_function->locals, name, line, t, t, false);
    }
    static void local(const char* name, int line, int type) {
        auto t = static_cast<std::int16_t>(type);
        record_variable(current_function->locals, name, line, t, t, false);
    }
    static void global(const char* name, int line, int type) {
        auto t = static_cast<std::int16_t>(type);
        record_variable(global_tree, name, line, t, t, false);
    }
    static void global_use(const char* name, int line, int type) {
        global(name, line, type);
        auto t = static_cast<std::int16_t>(type);
        record_variable(current_function->globals_used, name, line, t, t, false);
    }
    static void end_body() { write_detail_block(); }
    // A function defined on `line` that calls the given names, body closed.
    static void function_calling(const char* name, int line,
                                 std::initializer_list<const char*> callees) {
        define(name, line);
        for (const char* callee : callees) call(callee, line + 1);
        end_body();
    }

    static std::string header() {
        return capture([](std::FILE* f) { page_header(f); });
    }
    // The width is read at each call, so a rule built before a test changes report_width keeps the
    // old length.
    static std::string heavy() { return std::string(report_settings.report_width - 1, '=') + "\n"; }
    static std::string light() { return std::string(report_settings.report_width - 1, '-') + "\n"; }
    static std::string title(int index) {
        return capture([index](std::FILE* f) { section_title(f, index); });
    }
};
