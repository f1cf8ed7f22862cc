// Test support for the scanner and recogniser tests: a fresh run state with
// the delivered word list, and a compact one-line dump of everything the
// store learnt, detail blocks read back from the detail file included.
//
// Dump grammar, items in name order, joined by "; ":
//   types{UINT node}                       type names learnt (slots 19 on)
//   func{NAME:TYPE@ORIGIN[/MODULE] refs{L ...} calls{C ...} params{P:TYPE ...}
//        locals{V:TYPE(L,L) ...} globals{G:TYPE(L) ...} open{...}}
//   var{NAME:TYPE(L,L)}                    globals, references oldest first
//   wndproc{A B}                           window procedures
// Lines and callees carry "/M" when their module is not 1. Empty parts are
// left out; open{...} is detail of current_function not yet written out.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qorm/engine/detail_block.h"
#include "qorm/engine/detail_file.h"
#include "qorm/engine/reserved_words.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/scanner.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/report/detail_reader.h"
#include "tests/support/test_files.h"

namespace scan_test {

inline std::string type_word(int index) {
    if (index >= 0 && index < type_name_slots && index < type_name_count)
        return type_name_table[index];
    return "#" + std::to_string(index);
}

inline std::string line_text(int line, int module) {
    return module == 1 ? std::to_string(line) : std::to_string(line) + "/" + std::to_string(module);
}

inline std::string refs_text(const ReferenceList& refs, const char* sep) {
    std::string out;
    for (const LineRef& ref : refs) {
        if (!out.empty()) out += sep;
        out += line_text(ref.line, ref.module_index);
    }
    return out;
}

inline std::string tree_text(const VariableTree& tree) {
    std::string out;
    for (const auto& [name, record] : tree) {
        if (!out.empty()) out += ' ';
        out += name + ":" + type_word(record.type_index) + "(" + refs_text(record.references, ",") +
               ")";
    }
    return out;
}

inline void add_part(std::string& out, const char* label, const std::string& body) {
    if (!body.empty()) out += std::string(" ") + label + "{" + body + "}";
}

// Variable lines (" name type line line ...\n") while the next character is
// a blank, read with the report's own reader; the character after them is
// left unread.
inline std::string read_variable_lines() {
    std::string out;
    std::vector<long> lines;
    while (peek_detail_char() == detail_item_blank) {
        const std::string name = read_detail_word();
        if (name.empty()) return out + "<bad line>";
        const long type = read_detail_number();
        read_detail_numbers(lines);
        if (!out.empty()) out += ' ';
        out += name + ":" + type_word(static_cast<int>(type)) + "(";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) out += ',';
            out += std::to_string(lines[i]);
        }
        out += ")";
    }
    return out;
}

// Decodes the detail block at `position` into " calls{..} params{..} ...",
// reading it as the report does (detail_reader.h).
inline std::string detail_text(std::int32_t position) {
    std::string out;
    if (!seek_detail_block(position)) return " <no block>";
    std::string calls;
    while (next_detail_char() != detail_line_end) {
        const std::string callee = read_detail_word();
        const long module = read_detail_number();
        if (!calls.empty()) calls += ' ';
        calls += callee + (module == 1 ? "" : "/" + std::to_string(module));
    }
    add_part(out, "calls", calls);
    std::string params;
    if (peek_detail_char() == detail_empty_part) {
        next_detail_char();
    } else {
        while (next_detail_char() != detail_line_end) {
            const std::string name = read_detail_word();
            const long type = read_detail_number();
            if (!params.empty()) params += ' ';
            params += name + ":" + type_word(static_cast<int>(type));
        }
    }
    add_part(out, "params", params);
    if (peek_detail_char() == detail_empty_part) {
        next_detail_char();
    } else {
        add_part(out, "locals", read_variable_lines());
    }
    int c = next_detail_char();
    if (c == detail_globals_mark) {
        add_part(out, "globals", read_variable_lines());
        c = next_detail_char();
    }
    if (c != detail_line_end) out += " <bad block end>";
    return out;
}

// Detail of the body still being read (not yet in the detail file).
inline std::string open_detail_text(const FunctionRecord& function) {
    std::string out;
    std::string calls;
    for (const CalleeEntry& callee : function.callees) {
        if (!calls.empty()) calls += ' ';
        calls += std::string(callee.name) +
                 (callee.module_index == 1 ? "" : "/" + std::to_string(callee.module_index));
    }
    add_part(out, "calls", calls);
    std::string params;
    for (const auto& [name, record] : parameter_tree) {
        if (!params.empty()) params += ' ';
        params += name + ":" + type_word(record.type_index);
    }
    add_part(out, "params", params);
    add_part(out, "locals", tree_text(function.locals));
    add_part(out, "globals", tree_text(function.globals_used));
    return out;
}

// The whole store in one line (see the grammar at the top).
inline std::string dump_store() {
    std::vector<std::string> items;
    std::string types;
    for (int i = built_in_type_names; i < type_name_count; ++i) {
        if (!types.empty()) types += ' ';
        types += type_name_table[i];
    }
    if (!types.empty()) items.push_back("types{" + types + "}");
    for (const auto& [name, function] : function_tree) {
        std::string item = "func{" + name + ":" + type_word(function.type_index) + "@" +
                           std::to_string(function.origin_line);
        if (function.module_index != 1) item += "/" + std::to_string(function.module_index);
        add_part(item, "refs", refs_text(function.references, " "));
        if (function.detail_position >= 0) item += detail_text(function.detail_position);
        if (&function == current_function) {
            const std::string open = open_detail_text(function);
            if (!open.empty()) item += " open{" + open.substr(1) + "}";
        }
        items.push_back(item + "}");
    }
    for (const auto& [name, record] : global_tree)
        items.push_back("var{" + name + ":" + type_word(record.type_index) + "(" +
                        refs_text(record.references, ",") + ")}");
    std::string procs;
    for (const std::string& proc : window_proc_list) {
        if (!procs.empty()) procs += ' ';
        procs += proc;
    }
    if (!procs.empty()) items.push_back("wndproc{" + procs + "}");
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) out += "; ";
        out += item;
    }
    return out;
}

inline std::string source_dir() {
    return PROJECT_SOURCE_DIR;
}

// A fresh run: default flags, the delivered word lists, an empty store with
// "[unknown]" and the module "t.c" (index 1) current, a new detail file, and
// the report lines captured in memory.
// Starts such a run; `report` is closed first when open, then made anew.
inline void start_fresh_run(std::FILE*& report) {
    if (report != nullptr) std::fclose(report);
    report = nullptr;
    reset_run_flags();
    reset_symbol_store();
    reset_reserved_words();
    reset_scan_state();
    ASSERT_TRUE(read_word_file(source_dir() + "/qorm/words/res_word.txt"));
    ASSERT_TRUE(open_detail_file());
    module_table_add("[unknown]");
    current_module = module_table_add("t.c");
    report = std::tmpfile();
    ASSERT_NE(report, nullptr);
}

class ScanTest : public ::testing::Test {
  protected:
    void SetUp() override { start_fresh_run(report_); }

    void TearDown() override {
        if (report_) std::fclose(report_);
        report_ = nullptr;
        close_detail_file();
        temp_.reset();
    }

    void use_windows_words() {
        windows_mode = true;
        ASSERT_TRUE(read_word_file(source_dir() + "/qorm/words/win_res.txt"));
    }

    void scan(const std::string& text) { scan_text(text, report_); }

    // What the scan wrote to the report stream.
    std::string report_text() {
        std::fflush(report_);
        std::rewind(report_);
        std::string out;
        for (int c = std::fgetc(report_); c != EOF; c = std::fgetc(report_))
            out += static_cast<char>(c);
        return out;
    }

    // A temporary directory made on first use and removed afterwards.
    const std::filesystem::path& temp_dir() {
        if (!temp_) {
            temp_ = std::make_unique<TempDir>("qorm-scan");
            temp_dir_ = temp_->path();
        }
        return temp_dir_;
    }

    std::FILE* report_ = nullptr;
    std::unique_ptr<TempDir> temp_;
    std::filesystem::path temp_dir_;
};

}  // namespace scan_test
