// Random bytes and random C-like soup through the scanner, for a bounded
// time: nothing may crash (the sanitizer build watches memory), every
// recorded line must be a line of the text, every detail block must read
// back, and the include nesting must unwind.
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "qorm/engine/include_handling.h"
#include "qorm/engine/line_reader.h"
#include "qorm/engine/scan_context.h"
#include "store_dump.h"

namespace {

constexpr auto time_budget = std::chrono::milliseconds(1000);

const std::string soup_words[] = {
    "int",
    "char",
    "struct",
    "class",
    "typedef",
    "define",
    "include",
    "pragma",
    "unsigned",
    "long",
    "void",
    "#define",
    "#include",
    "#",
    "x",
    "y",
    "p",
    "node",
    "main",
    "f",
    "g",
    "lpfnWndProc",
    "wc",
    "0x1F",
    "10L",
    "1.5e3",
    "(",
    ")",
    "(",
    ")",
    "{",
    "}",
    "[",
    "]",
    ";",
    ",",
    "=",
    "==",
    "+=",
    "<<=",
    ">>=",
    "->",
    ".",
    ").",
    ")->",
    "::",
    ":",
    "*",
    "&",
    "\"",
    "'",
    "\\",
    "/*",
    "*/",
    "//",
    "\n",
    "\n",
    "\n",
    "\r\n",
    " ",
    "\t",
    "\"f0.h\"",
    "<f1.h>",
    "\"f2.h\"",
    "\"missing.h\"",
    std::string("\0\0\0", 3),
    "\x80\xff",
    "typedef int T;",
};

std::string random_bytes(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 3000), byte(0, 255);
    std::string text(static_cast<std::size_t>(length(rng)), '\0');
    for (char& c : text) c = static_cast<char>(byte(rng));
    return text;
}

std::string random_soup(std::mt19937& rng) {
    std::uniform_int_distribution<int> count(0, 600);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(soup_words) - 1);
    std::string text;
    for (int i = count(rng); i > 0; --i) {
        text += soup_words[pick(rng)];
        if (rng() % 3 == 0) text += ' ';
    }
    if (rng() % 2) text += std::string(rng() % 1200, 'a');  // a line longer than one piece
    return text;
}

class ScanFuzz : public scan_test::ScanTest {
  protected:
    // Scans one text and checks what the store then holds. The recogniser
    // state is left as the text leaves it, as from one module to the next.
    void scan_and_check(const std::string& text, int iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        reset_symbol_store();
        reset_module_name_index();
        module_table_add("[unknown]");
        current_module = module_table_add("t.c");
        scan(text);
        SourceText source;
        load_source_text(text, source);
        // Headers are short soups too; no line of any file is beyond this.
        const int most_lines = static_cast<int>(piece_count(source)) + header_lines_;
        ASSERT_EQ(scanner_state.include_depth, 0);
        ASSERT_EQ(current_module, 1);
        auto check_refs = [&](const ReferenceList& refs) {
            for (const LineRef& ref : refs) {
                ASSERT_NE(ref.line, 0);
                ASSERT_LE(std::abs(ref.line), most_lines);
            }
        };
        for (const auto& [name, function] : function_tree) {
            ASSERT_GE(function.origin_line, -1) << name;
            ASSERT_LE(function.origin_line, most_lines) << name;
            check_refs(function.references);
        }
        for (const auto& [name, record] : global_tree) check_refs(record.references);
        const std::string dump = scan_test::dump_store();
        ASSERT_EQ(dump.find("<bad"), std::string::npos) << dump;
    }

    void write_headers(std::mt19937& rng) {
        search_paths[0] = temp_dir().string() + "/";
        for (int i = 0; i < 3; ++i) {
            const std::string text = random_soup(rng);
            SourceText source;
            load_source_text(text, source);
            header_lines_ = std::max(header_lines_, static_cast<int>(piece_count(source)));
            write_file(temp_dir() / ("f" + std::to_string(i) + ".h"), text);
        }
    }

    int header_lines_ = 0;
};

TEST_F(ScanFuzz, RandomBytes) {
    std::mt19937 rng(20261222);
    include_angle_headers = true;
    write_headers(rng);
    const auto stop = std::chrono::steady_clock::now() + time_budget;
    int i = 0;
    for (; std::chrono::steady_clock::now() < stop; ++i) {
        scan_and_check(random_bytes(rng), i);
        if (HasFatalFailure()) return;
    }
    RecordProperty("texts", i);
}

TEST_F(ScanFuzz, CLikeSoup) {
    std::mt19937 rng(1222);
    include_angle_headers = true;
    windows_mode = true;
    write_headers(rng);
    const auto stop = std::chrono::steady_clock::now() + time_budget;
    int i = 0;
    for (; std::chrono::steady_clock::now() < stop; ++i) {
        scan_and_check(random_soup(rng), i);
        if (HasFatalFailure()) return;
    }
    RecordProperty("texts", i);
}

}  // namespace
