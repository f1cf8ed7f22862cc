// The symbol store: origin lines, references, callees, variable records,
// detail blocks and the module table.
#include "qorm/engine/symbol_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qorm/engine/block_observer.h"
#include "qorm/engine/detail_file.h"

namespace {

// Drives the global symbol store through its declare, define, call and variable functions, then
// checks the records and the detail file they leave. The fixture resets the store and opens a new
// detail file for each test, with "[unknown]" as module 0 and "main.c" as module 1, the current
// one. Defining a function makes it current_function; later calls and variables collect on it and
// in the shared parameter_tree until write_detail_block writes them out and empties them. Records
// take their module from current_module, so a test sets that before the step it concerns.
class SymbolStore : public testing::Test {
  protected:
    void SetUp() override {
        reset_symbol_store();
        module_table_add("[unknown]");
        current_module = module_table_add("main.c");
        ASSERT_TRUE(open_detail_file());
    }
    void TearDown() override {
        close_detail_file();
        reset_symbol_store();
    }

    // The detail file from `position` to its end.
    static std::string detail_text(long position) {
        // The seek also separates writing from reading, which C requires on a stream open for
        // both. Reading to the end leaves the position after the last block.
        std::fseek(detail_file, position, SEEK_SET);
        std::string text;
        // c is an int so that a byte 0xFF in the file stays distinct from EOF.
        for (int c; (c = std::fgetc(detail_file)) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }

    static std::vector<int> lines_of(const ReferenceList& references) {
        std::vector<int> lines;
        for (const LineRef& ref : references) lines.push_back(ref.line);
        return lines;
    }
};

// A definition's line wins and stays: 50 survives the later prototype and call. Without a
// definition the last event decides, a prototype giving -1 and a call 0, so the same two steps end
// at 0 or -1 depending on their order.
TEST_F(SymbolStore, OriginLineFollowsDefinitionsPrototypesAndCalls) {
    declare_function("proto_then_def", 3, 0);
    define_function("proto_then_def", 20, 0);
    declare_function("only_declared", 4, 0);
    declare_function("declared_then_called", 5, 0);
    define_function("caller", 30, 0);
    add_call("declared_then_called", 31, 0);
    add_call("called_then_declared", 32, 0);
    declare_function("called_then_declared", 40, 0);
    define_function("defined_then_declared", 50, 0);
    declare_function("defined_then_declared", 60, 0);
    add_call("defined_then_declared", 61, 0);

    EXPECT_EQ(find_function("proto_then_def", false, 0)->origin_line, 20);
    EXPECT_EQ(lines_of(find_function("proto_then_def", false, 0)->references), std::vector<int>{3});
    EXPECT_EQ(find_function("only_declared", false, 0)->origin_line, -1);
    EXPECT_EQ(find_function("declared_then_called", false, 0)->origin_line, 0);
    EXPECT_EQ(find_function("called_then_declared", false, 0)->origin_line, -1);
    EXPECT_EQ(find_function("defined_then_declared", false, 0)->origin_line, 50);
    EXPECT_EQ(find_function("absent", false, 0), nullptr);
}

TEST_F(SymbolStore, CallReferencesAreKeptOncePerLineAndModule) {
    define_function("main", 1, 0);
    add_call("fill", 10, 0);
    add_call("fill", 10, 0);
    add_call("fill", 12, 0);
    current_module = module_table_add("other.c");
    add_call("fill", 12, 0);          // same line, other module: a new reference
    declare_function("fill", 12, 0);  // a prototype on the newest line: none

    FunctionRecord* fill = find_function("fill", false, 0);
    EXPECT_EQ(lines_of(fill->references), (std::vector<int>{10, 12, 12}));
    EXPECT_EQ(fill->references.back().module_index, 2);
    ASSERT_EQ(find_function("main", false, 0)->callees.size(), 1u);
    // The callee is listed once by name and keeps the module of its first call, 1, although the
    // last call came from module 2.
    EXPECT_EQ(find_function("main", false, 0)->callees[0].module_index, 1);
}

TEST_F(SymbolStore, NewRecordsTakeTypeAndModuleAndRedefinitionMovesThem) {
    FunctionRecord* made = find_function("f", true, 0);
    EXPECT_EQ(made->type_index, 1);  // "int" when no type is given
    EXPECT_EQ(made->module_index, 1);
    EXPECT_EQ(made->detail_position, -1);
    EXPECT_EQ(find_function("g", true, 11)->type_index, 11);
    current_module = module_table_add("b.c");
    define_function("f", 7, 12);
    // The pointer taken before the redefinition sees the new values, so the record is updated in
    // place and not replaced.
    EXPECT_EQ(made->module_index, 2);
    EXPECT_EQ(made->origin_line, 7);
    EXPECT_EQ(made->type_index, 1);  // never changed after creation
    EXPECT_EQ(current_function, made);
}

TEST_F(SymbolStore, TreesWalkInByteOrder) {
    // A byte above 127 sorts after every ASCII byte: the bytes are unsigned.
    for (const char* name : {"main", "\xe9t\xe9", "Main", "mainly", "_x", "a", "MAIN", "ma"})
        find_function(name, true, 0);
    std::vector<std::string> order;
    for (const auto& [name, record] : function_tree) order.push_back(name);
    // Byte order puts capitals before "_" (0x5F) and "_" before small letters, and a name before
    // the longer ones it begins: "ma", "main", "mainly".
    EXPECT_EQ(order, (std::vector<std::string>{"MAIN", "Main", "_x", "a", "ma", "main", "mainly",
                                               "\xe9t\xe9"}));
}

// The fourth argument is the type a new record takes, the fifth the update offered to an existing
// one, where 0 means none. An update fills an unknown type, 0, but displaces a known one only when
// the last argument is true.
TEST_F(SymbolStore, RecordVariableKeepsReferencesAndTypes) {
    record_variable(global_tree, "count", 5, 1, 1, false);
    record_variable(global_tree, "count", 5, 2, 2, false);  // same line and module: nothing
    record_variable(global_tree, "count", 6, 0, 3, false);  // known type stays
    record_variable(global_tree, "count", 7, 0, 3, true);   // replace_known replaces it
    record_variable(global_tree, "count", -8, 0, 0, true);  // no update
    EXPECT_EQ(lines_of(global_tree.at("count").references), (std::vector<int>{5, 6, 7, -8}));
    EXPECT_EQ(variable_type(global_tree, "count"), 3);

    record_variable(global_tree, "later", 1, 0, 0, false);
    record_variable(global_tree, "later", 2, 0, 6, false);  // unknown type takes the update
    EXPECT_EQ(variable_type(global_tree, "later"), 6);
    EXPECT_EQ(variable_type(global_tree, "Later"), variable_not_found);  // names keep their case
    EXPECT_EQ(variable_type(global_tree, "absent"), variable_not_found);
}

TEST_F(SymbolStore, DetailBlockOfTheExampleByteForByte) {
    current_module = module_table_add("fill.c");  // module 2
    define_function("main", 3, 0);
    add_call("printf", 4, 0);
    add_call("fill", 5, 0);
    add_call("printf", 6, 0);
    record_variable(current_function->locals, "i", 5, 1, 1, false);
    record_variable(current_function->locals, "i", -7, 0, 1, false);
    write_detail_block();
    EXPECT_EQ(current_function->detail_position, 0);
    // Callees come first with their modules, printf once despite two calls. The tab stands for the
    // empty parameter list, then each local follows with its type and reference lines, and an
    // empty line ends the block.
    EXPECT_EQ(detail_text(0), " printf 2 fill 2\n\t i 1 5 -7\n\n");
    EXPECT_TRUE(current_function->callees.empty());
    EXPECT_TRUE(current_function->locals.empty());
}

TEST_F(SymbolStore, DetailBlockWithParametersAndGlobals) {
    define_function("empty", 1, 0);
    write_detail_block();
    // Taken before anything is read back, while the position still stands at the end of the first
    // block, which is where the next one starts.
    long second = std::ftell(detail_file);
    define_function("full", 10, 0);
    record_variable(parameter_tree, "b", 10, 2, 2, false);
    record_variable(parameter_tree, "a", 10, 1, 1, false);
    record_variable(current_function->locals, "a", 10, 1, 1, false);
    record_variable(current_function->globals_used, "total", 11, 3, 3, false);
    record_variable(current_function->globals_used, "s.x", -12, 9, 9, false);
    write_detail_block();

    EXPECT_EQ(find_function("empty", false, 0)->detail_position, 0);
    EXPECT_EQ(find_function("full", false, 0)->detail_position, second);
    // The first literal is the empty function's block: a tab each for no parameters and no locals,
    // and nothing for globals. In the second, parameters come out in name order, not the order
    // recorded, and without lines; a vertical tab opens the globals.
    EXPECT_EQ(detail_text(0),
              "\n\t\t\n"
              "\n a 1 b 2\n a 1 10\n\v s.x 9 -12\n total 3 11\n\n");
    // The parameter tree is shared by all functions, so entries left here would turn up in the
    // next function's block.
    EXPECT_TRUE(parameter_tree.empty());
    EXPECT_TRUE(current_function->globals_used.empty());
}

// A watcher of the blocks hears of each one once it is in the file, with
// the function's detail position already at its start.
struct HeardBlock {
    const FunctionRecord* function;
    // Copied at the moment of the call, since a second body of the same function moves
    // detail_position on.
    std::int32_t position;
    // An owned copy, because the string_view handed to the watcher does not keep its bytes alive.
    std::string block;
};
// At namespace scope so that the watcher, a lambda without captures, can reach it; it outlives the
// test and is therefore cleared at its start.
std::vector<HeardBlock> heard_blocks;

TEST_F(SymbolStore, TheBlockWatcherHearsEachBlockAsWritten) {
    heard_blocks.clear();
    block_observer = [](const FunctionRecord* function, std::string_view block) {
        heard_blocks.push_back({function, function->detail_position, std::string(block)});
    };
    define_function("first", 1, 0);
    add_call("callee", 2, 0);
    write_detail_block();
    define_function("second", 5, 0);
    record_variable(parameter_tree, "p", 5, 1, 1, false);
    write_detail_block();
    define_function("first", 9, 0);  // a second body
    write_detail_block();
    // The watcher is global and the fixture does not clear it, so it must be unset here or it
    // would go on hearing the blocks of later tests.
    block_observer = nullptr;
    write_detail_block();  // unheard

    ASSERT_EQ(heard_blocks.size(), 3u);
    const FunctionRecord* first = find_function("first", false, 0);
    const FunctionRecord* second = find_function("second", false, 0);
    EXPECT_EQ(heard_blocks[0].function, first);
    EXPECT_EQ(heard_blocks[1].function, second);
    EXPECT_EQ(heard_blocks[2].function, first);
    EXPECT_EQ(heard_blocks[0].block, " callee 1\n\t\t\n");
    EXPECT_EQ(heard_blocks[1].block, "\n p 1\n\t\n");
    for (std::size_t i = 0; i < heard_blocks.size(); ++i) {
        const HeardBlock& heard = heard_blocks[i];
        const std::string from_there = detail_text(heard.position);
        // detail_text reads to the end of the file, so the text is cut to the block's length
        // before comparing.
        EXPECT_EQ(from_there.substr(0, heard.block.size()), heard.block) << i;
    }
    // The unheard block is the function's last all the same.
    EXPECT_GT(first->detail_position, heard_blocks[2].position);
}

// The widest numbers each part can hold, many of them and long names, come
// back whole: the block is written into room reckoned before writing.
TEST_F(SymbolStore, DetailBlockWithTheWidestNumbers) {
    const std::string long_name(300, 'q');
    define_function("wide", 1, 0);
    // Not an index into the module table, just the longest text a 16-bit number can give:
    // "-32768", six characters.
    current_module = INT16_MIN;
    add_call(long_name, 2, 0);
    record_variable(parameter_tree, "p", 2, INT16_MIN, 0, false);
    std::string lines;
    for (int i = 0; i < 40; ++i) {
        // Signs alternate and the values differ, 2147483647, -2147483646, 2147483645 and so on, so
        // no line repeats the one before and gets dropped.
        const std::int32_t line = i % 2 == 0 ? INT32_MAX - i : -(INT32_MAX - i);
        record_variable(current_function->locals, long_name, line, INT16_MIN, 0, false);
        lines += " " + std::to_string(line);
    }
    record_variable(current_function->globals_used, "g", -INT32_MAX, INT16_MAX, 0, false);
    write_detail_block();
    EXPECT_EQ(detail_text(current_function->detail_position),
              " " + long_name + " -32768\n p -32768\n " + long_name + " -32768" + lines +
                  "\n\v g 32767 -2147483647\n\n");
}

TEST_F(SymbolStore, ModuleTableGrowsByTwentyAndKeepsItsEntries) {
    EXPECT_EQ(module_capacity, 20);
    // Starts at module_count, 2 after SetUp, and fills indexes 2 to 19, so the table is exactly
    // full and the next add has to grow it.
    for (int i = module_count; i < 20; ++i) module_table_add("m" + std::to_string(i) + ".c");
    EXPECT_EQ(module_capacity, 20);
    std::int16_t index = module_table_add("a_header_name_longer_than_twelve.h");
    EXPECT_EQ(index, 20);
    EXPECT_EQ(module_capacity, 40);
    EXPECT_EQ(module_table[0], "[unknown]");
    EXPECT_EQ(module_table[1], "main.c");
    EXPECT_EQ(module_table[19], "m19.c");
    EXPECT_EQ(module_table[20], "a_header_name_longer_than_twelve.h");
}

TEST_F(SymbolStore, ModuleTableStopsBeforeItsIndexesWrap) {
    // The statement runs in a child process, so neither the filled table nor the exit touches this
    // one. The same name gets a new entry each time, and 40000 adds pass 32767, the largest 16-bit
    // index. The exit code is 0 even though an error is printed.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 40000; ++i) module_table_add("h.h");
        },
        testing::ExitedWithCode(0), "ERROR: insufficient memory");
}

// A function that calls itself appears both in its own callees and in its own references, and the
// call leaves its definition line alone.
TEST_F(SymbolStore, RecursionAndWindowProcedures) {
    define_function("walk", 1, 0);
    add_call("walk", 2, 0);
    FunctionRecord* walk = find_function("walk", false, 0);
    EXPECT_EQ(walk->origin_line, 1);
    EXPECT_EQ(lines_of(walk->references), std::vector<int>{2});
    ASSERT_EQ(walk->callees.size(), 1u);
    EXPECT_EQ(walk->callees[0].name, "walk");

    add_window_proc("MainWndProc");
    add_window_proc("AboutProc");
    EXPECT_EQ(window_proc_list, (std::vector<std::string>{"MainWndProc", "AboutProc"}));
    EXPECT_EQ(type_name_table[7], "FILE");
    EXPECT_EQ(type_name_table[18], "pragma");
    // A reset store already holds 19 type names, so index 18 above is the last of them.
    EXPECT_EQ(type_name_count, 19);
}

}  // namespace
