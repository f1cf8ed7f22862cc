// The JSON document (docs/qorm-json.md). It is written with RapidJSON's
// writer into buffers in memory: the document of a large tree is far larger
// than memory should hold at once, so it goes out in pieces as they are
// made, and the writer keeps only its nesting while it escapes each string
// and formats each number. Every string goes through utf8_text first, so the
// document is valid UTF-8 whatever the files hold. The writer copies runs of
// plain characters sixteen at a time with SSE2, which every x86-64 processor
// has.
//
// Strings that the document repeats (the keys, the module and type names,
// the name of a function in every list that names it, the lines of a call,
// which stand in the caller's callees and again in the callee's callers) are
// written by RapidJSON once, kept, and put in again as raw values.
//
// The functions and the globals are written in ranges of records, each
// range by a writer of its own, side by side on the run's threads
// (ordered_parts.h), and the ranges are joined in name order; the comma
// between the last element of one range and the first of the next is the
// joiner's. So the document is the same byte for byte at every thread count.
// The callers of a function are known only when every callee list has been
// read, so those lists are read first, range by range.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "qorm/engine/long_options.h"
#include "qorm/engine/module_files.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/engine/thread_count.h"
#include "qorm/report/address_index.h"
#include "qorm/report/call_lines.h"
#include "qorm/report/detail_reader.h"
#include "qorm/report/ordered_parts.h"
#include "qorm/report/report_forms.h"
#include "qorm/report/report_sections.h"
#include "qorm/report/store_names.h"
#include "qorm/report/tree_roots.h"
#include "qorm/report/utf8_text.h"

namespace {

// Records per range: enough that a range is worth a thread's while, few
// enough that the ranges in flight hold little of the document.
constexpr std::size_t function_range = 256;
constexpr std::size_t global_range = 2048;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// A string as the writer writes it, quotes and escapes included.
std::string rendered(std::string_view text) {
    std::string room;
    const std::string_view shown = utf8_text(text, room);
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.String(shown.data(), static_cast<rapidjson::SizeType>(shown.size()));
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The keys of the document, rendered once.
struct Keys {
    std::string assigned = rendered("assigned");
    std::string callees = rendered("callees");
    std::string callers = rendered("callers");
    std::string depth = rendered("depth");
    std::string format = rendered("format");
    std::string functions = rendered("functions");
    std::string globals = rendered("globals");
    std::string globals_used = rendered("globals_used");
    std::string headers = rendered("headers");
    std::string lines = rendered("lines");
    std::string locals = rendered("locals");
    std::string modified = rendered("modified");
    std::string module = rendered("module");
    std::string modules = rendered("modules");
    std::string name = rendered("name");
    std::string number = rendered("number");
    std::string opened = rendered("opened");
    std::string origin_line = rendered("origin_line");
    std::string parameters = rendered("parameters");
    std::string path = rendered("path");
    std::string references = rendered("references");
    std::string roots = rendered("roots");
    std::string rule = rendered("rule");
    std::string state = rendered("state");
    std::string tree = rendered("tree");
    std::string type = rendered("type");
    std::string version = rendered("version");
    // The values of "state".
    std::string called = rendered("called");
    std::string declared = rendered("declared");
    std::string defined = rendered("defined");
};

const Keys& keys() {
    static const Keys the_keys;
    return the_keys;
}

// The names the document repeats, rendered once before any range is
// written: the module table's and the type-name table's.
struct Names {
    std::vector<std::string> modules;
    std::vector<std::string> types;

    const std::string& module(int index) const {
        if (index < 0 || index >= static_cast<int>(modules.size())) index = 0;
        return modules[static_cast<std::size_t>(index)];
    }
    const std::string& type(int index) const {
        if (index < 0 || index >= static_cast<int>(types.size())) index = 0;
        return types[static_cast<std::size_t>(index)];
    }
};

Names rendered_names() {
    Names names;
    const int modules = module_count > 0 ? module_count : 1;
    names.modules.reserve(static_cast<std::size_t>(modules));
    for (int i = 0; i < modules; ++i) names.modules.push_back(rendered(module_name(i)));
    names.types.reserve(type_name_slots);
    for (int i = 0; i < type_name_slots; ++i) names.types.push_back(rendered(type_name(i)));
    return names;
}

// A writer over a buffer of its own.
class Json {
  public:
    Json() : writer_(buffer_) {}

    void text(std::string_view value) {
        const std::string_view shown = utf8_text(value, room_);
        writer_.String(shown.data(), static_cast<rapidjson::SizeType>(shown.size()));
    }
    // A value already rendered: a string, or an array written by another
    // writer.
    void raw(const std::string& value) { raw(std::string_view(value)); }
    // The writer puts the separator in front of it and counts it; the
    // bytes, escaped by a writer before, are copied whole.
    void raw(std::string_view value, rapidjson::Type type = rapidjson::kStringType) {
        writer_.RawValue("", 0, type);
        std::memcpy(buffer_.Push(value.size()), value.data(), value.size());
    }
    void key(const std::string& name) { raw(name); }
    void field(const std::string& name, std::string_view value) {
        key(name);
        text(value);
    }
    void field(const std::string& name, int value) {
        key(name);
        writer_.Int(value);
    }
    void raw_field(const std::string& name, const std::string& value) {
        key(name);
        raw(value);
    }
    void flag(const std::string& name, bool value) {
        key(name);
        writer_.Bool(value);
    }
    void number(int value) { writer_.Int(value); }
    void boolean(bool value) { writer_.Bool(value); }
    void null_field(const std::string& name) {
        key(name);
        writer_.Null();
    }
    void start_object() { writer_.StartObject(); }
    void end_object() { writer_.EndObject(); }
    void start_array() { writer_.StartArray(); }
    void start_array(const std::string& name) {
        key(name);
        writer_.StartArray();
    }
    void end_array() { writer_.EndArray(); }

    std::string_view written() const { return {buffer_.GetString(), buffer_.GetSize()}; }
    // Empties the buffer for a new root value.
    void restart() {
        buffer_.Clear();
        writer_.Reset(buffer_);
    }

    // Writes what the buffer holds and empties it.
    void flush(std::FILE* out) {
        std::fwrite(buffer_.GetString(), 1, buffer_.GetSize(), out);
        buffer_.Clear();
    }
    bool full() const { return buffer_.GetSize() >= 64 * 1024; }

  private:
    rapidjson::StringBuffer buffer_;
    JsonWriter writer_;
    std::string room_;
};

// "2026-12-25T11:51:02+01:00": the local time with its offset.
std::string iso_time(std::time_t when) {
    std::tm parts{};
    if (localtime_r(&when, &parts) == nullptr) return {};
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    const long offset = parts.tm_gmtoff;
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char zone[40];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return std::string(text) + zone;
}

void write_modules(Json& json, std::FILE* out) {
    const Keys& k = keys();
    json.start_array(k.modules);
    for (const ModuleFile& module : modules_read) {
        json.start_object();
        json.field(k.number, module.number);
        json.field(k.name, module.name);
        json.field(k.path, module.path);
        const std::string modified = module.modified == -1 ? "" : iso_time(module.modified);
        if (modified.empty())
            json.null_field(k.modified);
        else
            json.field(k.modified, modified);
        json.start_array(k.headers);
        for (const HeaderFile& header : module.headers) {
            json.start_object();
            json.field(k.name, header.name);
            json.flag(k.opened, header.opened);
            if (header.opened)
                json.field(k.depth, header.depth);
            else
                json.null_field(k.depth);
            json.end_object();
        }
        json.end_array();
        json.end_object();
        if (json.full()) json.flush(out);
    }
    json.end_array();
}

// Runs of references of one module, oldest first, as the report groups
// them: {"module": ..., "lines": [...]}, and with `assignments` a flag for
// each line in "assigned", true where the name is assigned on that line (a
// name read and assigned on one line has that line twice). The caller has
// written the key, or this is the root of its writer.
void write_module_runs(Json& json, const Names& names, const LineRef* begin, const LineRef* end,
                       bool assignments) {
    const Keys& k = keys();
    json.start_array();
    for (const LineRef* run = begin; run != end;) {
        const LineRef* run_end = run;
        while (run_end != end && run_end->module_index == run->module_index) ++run_end;
        json.start_object();
        json.raw_field(k.module, names.module(run->module_index));
        json.start_array(k.lines);
        for (const LineRef* ref = run; ref != run_end; ++ref)
            json.number(ref->line < 0 ? -ref->line : ref->line);
        json.end_array();
        if (assignments) {
            json.start_array(k.assigned);
            for (const LineRef* ref = run; ref != run_end; ++ref) json.boolean(ref->line < 0);
            json.end_array();
        }
        json.end_object();
        run = run_end;
    }
    json.end_array();
}

// A variable's lines from a detail block (no module: the body's own).
void write_block_lines(Json& json, const std::vector<long>& lines) {
    const Keys& k = keys();
    json.start_array(k.lines);
    for (const long line : lines) json.number(static_cast<int>(line < 0 ? -line : line));
    json.end_array();
    json.start_array(k.assigned);
    for (const long line : lines) json.boolean(line < 0);
    json.end_array();
}

// The parts of a detail block after its callee line, read as the verbose
// section reads them: parameters, then locals and the globals used.
void write_block_variables(Json& json, const Names& names, bool has_block) {
    const Keys& k = keys();
    json.start_array(k.parameters);
    if (has_block) {
        for (int c = next_detail_char(); c != '\n' && c != '\t'; c = next_detail_char()) {
            json.start_object();
            json.field(k.name, read_detail_view());
            json.raw_field(k.type, names.type(static_cast<int>(read_detail_number())));
            json.end_object();
        }
    }
    json.end_array();
    json.start_array(k.locals);
    thread_local std::vector<long> lines;
    bool globals = false;
    if (has_block) {
        for (int c = next_detail_char(); c != '\n'; c = next_detail_char()) {
            if (c == '\t') continue;
            if (c == '\v') {
                json.end_array();
                json.start_array(k.globals_used);
                globals = true;
            }
            json.start_object();
            json.field(k.name, read_detail_view());
            json.raw_field(k.type, names.type(static_cast<int>(read_detail_number())));
            read_detail_numbers(lines);
            write_block_lines(json, lines);
            json.end_object();
        }
    }
    json.end_array();
    if (!globals) {
        json.start_array(k.globals_used);
        json.end_array();
    }
}

using FunctionEntry = FunctionTree::value_type;
using FunctionIterator = FunctionTree::const_iterator;

// One caller and callee pair: the function at the other end by its place in
// name order, and the rendered array of the lines of its calls.
struct CallEdge {
    std::size_t other;  // the callee in a callee list, the caller in a caller list
    std::string_view lines;
};

// What a range of functions gives before any function is written: each
// one's rendered name and the callees of its detail block in order of first
// call, with the rendered lines of each edge, all in one text.
struct RangeEdges {
    struct Edge {
        std::size_t caller;
        std::size_t callee;
        std::size_t at, size;  // the rendered lines in `texts`
    };
    struct Name {
        std::size_t at, size;
    };
    std::string texts;
    std::vector<Name> names;  // the range's functions in order
    std::vector<Edge> edges;
};

// Every function's rendered name, its callees in order of first call, and
// the callers of each: the functions whose lists name it, in name order.
// All are kept by the function's place in name order, the order in which
// they are written.
struct CallGraph {
    std::vector<RangeEdges> ranges;  // their texts stay where they are
    std::vector<std::string_view> names;
    // The edges of every function one after another, in name order, and
    // where those of the function at each place begin (one more at the end).
    std::vector<CallEdge> callees, callers;
    std::vector<std::size_t> callees_at, callers_at;

    std::span<const CallEdge> callees_of(std::size_t place) const {
        return std::span(callees).subspan(callees_at[place],
                                          callees_at[place + 1] - callees_at[place]);
    }
    std::span<const CallEdge> callers_of(std::size_t place) const {
        return std::span(callers).subspan(callers_at[place],
                                          callers_at[place + 1] - callers_at[place]);
    }
};

// The first record of each range of `size` records of a tree in name
// order, and its end.
template <class Tree>
std::vector<typename Tree::const_iterator> range_starts(const Tree& tree, std::size_t size) {
    std::vector<typename Tree::const_iterator> starts;
    auto at = tree.begin();
    const auto end = tree.end();
    std::size_t n = 0;
    for (; at != end; ++at, ++n)
        if (n % size == 0) starts.push_back(at);
    starts.push_back(end);
    return starts;
}

// The place of each function in name order, by the address of its entry.
AddressIndex function_places() {
    AddressIndex places;
    std::size_t place = 0;
    for (const FunctionEntry& entry : function_tree) places.insert(&entry, place++);
    return places;
}

RangeEdges range_edges(FunctionIterator first, FunctionIterator last, std::size_t first_place,
                       const AddressIndex& places, const Names& names) {
    RangeEdges range;
    Json json;
    std::size_t caller = first_place;
    for (FunctionIterator at = first; at != last; ++at, ++caller) {
        const FunctionEntry& entry = *at;
        range.names.push_back({range.texts.size(), 0});
        json.restart();
        json.text(entry.first);
        range.texts += json.written();
        range.names.back().size = json.written().size();
        if (entry.second.detail_position == -1 || !seek_detail_block(entry.second.detail_position))
            continue;
        const CallerCalls* calls = calls_of(entry.second);
        std::size_t next_call = 0;
        while (next_detail_char() != '\n') {
            const std::string_view callee = read_detail_view();
            read_detail_number();
            const FunctionEntry* found = function_tree.find_entry(callee, name_hash(callee));
            if (found == nullptr) continue;  // every callee has a record; kept safe all the same
            const std::vector<LineRef>& lines = call_lines(calls, found->first, next_call);
            const std::size_t callee_place = places.find(found);
            if (callee_place == AddressIndex::none_such) continue;
            json.restart();
            write_module_runs(json, names, lines.data(), lines.data() + lines.size(), false);
            range.edges.push_back(
                {caller, callee_place, range.texts.size(), json.written().size()});
            range.texts += json.written();
        }
    }
    return range;
}

// The graph, the callee lists read on the run's threads a range at a time.
// What a writer holds between the brackets of the one array it wrote: the
// elements of a range of records.
std::string_view range_elements(const Json& json) {
    const std::string_view written = json.written();
    return written.substr(1, written.size() - 2);
}

// The graph of the edges the ranges of functions gave, in their order.
CallGraph call_graph(std::vector<RangeEdges> ranges) {
    CallGraph graph;
    const std::size_t count = function_tree.size();
    graph.ranges = std::move(ranges);
    graph.names.reserve(count);
    graph.callees_at.assign(count + 1, 0);
    graph.callers_at.assign(count + 1, 0);
    std::size_t edges = 0;
    for (const RangeEdges& range : graph.ranges) {
        for (const RangeEdges::Name& name : range.names)
            graph.names.push_back(std::string_view(range.texts).substr(name.at, name.size));
        for (const RangeEdges::Edge& edge : range.edges) {
            ++graph.callees_at[edge.caller + 1];
            ++graph.callers_at[edge.callee + 1];
        }
        edges += range.edges.size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        graph.callees_at[i + 1] += graph.callees_at[i];
        graph.callers_at[i + 1] += graph.callers_at[i];
    }
    // The edges come in the order of their callers, so each callee's
    // callers fall into its list in name order.
    graph.callees.resize(edges);
    graph.callers.resize(edges);
    std::vector<std::size_t> callers_next(graph.callers_at.begin(), graph.callers_at.end() - 1);
    std::size_t callees_next = 0;
    for (const RangeEdges& range : graph.ranges) {
        for (const RangeEdges::Edge& edge : range.edges) {
            const std::string_view lines = std::string_view(range.texts).substr(edge.at, edge.size);
            graph.callees[callees_next++] = CallEdge{edge.callee, lines};
            graph.callers[callers_next[edge.callee]++] = CallEdge{edge.caller, lines};
        }
    }
    return graph;
}

void write_calls(Json& json, const std::string& key, const CallGraph& graph,
                 std::span<const CallEdge> edges) {
    const Keys& k = keys();
    json.start_array(key);
    for (const CallEdge& edge : edges) {
        json.start_object();
        json.key(k.name);
        json.raw(graph.names[edge.other]);
        json.key(k.lines);
        json.raw(edge.lines, rapidjson::kArrayType);
        json.end_object();
    }
    json.end_array();
}

const std::string& origin_state(const FunctionRecord& record) {
    const Keys& k = keys();
    if (is_defined(record)) return k.defined;
    return record.origin_line == origin_never_defined ? k.called : k.declared;
}

void write_function(Json& json, const Names& names, const CallGraph& graph, std::size_t place,
                    const FunctionEntry& entry) {
    const Keys& k = keys();
    const auto& [name, record] = entry;
    json.start_object();
    json.key(k.name);
    json.raw(graph.names[place]);
    json.raw_field(k.type, names.type(record.type_index));
    json.raw_field(k.module, names.module(record.module_index));
    json.raw_field(k.state, origin_state(record));
    if (is_defined(record))
        json.field(k.origin_line, static_cast<int>(record.origin_line));
    else
        json.null_field(k.origin_line);
    json.key(k.references);
    write_module_runs(json, names, record.references.begin(), record.references.end(), false);
    write_calls(json, k.callees, graph, graph.callees_of(place));
    write_calls(json, k.callers, graph, graph.callers_of(place));
    const bool has_block =
        record.detail_position != -1 && seek_detail_block(record.detail_position);
    if (has_block)
        while (next_detail_char() != '\n') {
            read_detail_view();
            read_detail_number();
        }
    write_block_variables(json, names, has_block);
    json.end_object();
}

void write_global(Json& json, const Names& names, const VariableTree::value_type& entry) {
    const Keys& k = keys();
    const auto& [name, record] = entry;
    json.start_object();
    json.field(k.name, name);
    json.raw_field(k.type, names.type(record.type_index));
    json.key(k.references);
    write_module_runs(json, names, record.references.begin(), record.references.end(), true);
    json.end_object();
}

// The writers of the ranges are kept and handed out again: a fresh buffer
// for every range would take new pages from the system and give them back.
class JsonPool {
  public:
    std::unique_ptr<Json> take() {
        std::lock_guard<std::mutex> guard(lock_);
        if (spare_.empty()) return std::make_unique<Json>();
        std::unique_ptr<Json> json = std::move(spare_.back());
        spare_.pop_back();
        return json;
    }
    void give_back(std::unique_ptr<Json> json) {
        std::lock_guard<std::mutex> guard(lock_);
        spare_.push_back(std::move(json));
    }

  private:
    std::mutex lock_;
    std::vector<std::unique_ptr<Json>> spare_;
};

// The elements of ranges of records, each range written as one array by a
// writer of its own on the run's threads, and written out in order without
// the brackets, a comma between two ranges that are not empty.
void write_ranges(std::FILE* out, std::size_t ranges, int threads,
                  const std::function<void(Json&, std::size_t)>& write) {
    JsonPool pool;
    std::vector<std::unique_ptr<Json>> made(ranges);
    bool first = true;
    run_parts_in_order(
        ranges, threads, 4 * static_cast<std::size_t>(threads),
        [&](std::size_t i) {
            std::unique_ptr<Json> json = pool.take();
            json->restart();
            json->start_array();
            write(*json, i);
            json->end_array();
            made[i] = std::move(json);
        },
        [&](std::size_t i) {
            const std::string_view elements = range_elements(*made[i]);
            if (!elements.empty()) {
                if (!first) std::fputc(',', out);
                first = false;
                std::fwrite(elements.data(), 1, elements.size(), out);
            }
            pool.give_back(std::move(made[i]));
        });
}

const char* rule_name(TreeRootRule rule) {
    switch (rule) {
        case TreeRootRule::main:
            return "main";
        case TreeRootRule::windows:
            return "windows";
        case TreeRootRule::given:
            return "given";
        case TreeRootRule::all:
            return "all";
    }
    return "main";
}

void write_tree(Json& json) {
    const Keys& k = keys();
    const TreeRoots roots = tree_roots(stderr);
    json.key(k.tree);
    json.start_object();
    json.field(k.rule, rule_name(roots.rule));
    json.start_array(k.roots);
    if (!function_tree.empty())
        for (const std::string& root : root_sequence(roots)) json.text(root);
    json.end_array();
    json.end_object();
}

}  // namespace

void gather_call_lines() {
    start_call_lines();
}

void json_report(std::FILE* out) {
    const Keys& k = keys();
    const int threads = thread_count;
    sort_store_trees(threads);
    prepare_detail_reading();
    sort_out_call_lines(threads);
    const Names names = rendered_names();
    const std::vector<FunctionIterator> function_starts =
        range_starts(static_cast<const FunctionTree&>(function_tree), function_range);
    const std::vector<VariableTree::const_iterator> global_starts =
        range_starts(static_cast<const VariableTree&>(global_tree), global_range);
    // The callers of a function are known only when every callee list has
    // been read: those lists come first, range by range.
    const std::size_t function_ranges = function_starts.size() - 1;
    std::vector<RangeEdges> edges(function_ranges);
    {
        const AddressIndex places = function_places();
        run_parts_in_order(
            function_ranges, threads, 4 * static_cast<std::size_t>(threads),
            [&](std::size_t i) {
                edges[i] = range_edges(function_starts[i], function_starts[i + 1],
                                       i * function_range, places, names);
            },
            [](std::size_t) {});
    }
    const CallGraph graph = call_graph(std::move(edges));

    Json json;
    json.start_object();
    json.field(k.format, "qorm");
    json.field(k.version, 1);
    write_modules(json, out);
    json.start_array(k.functions);
    json.flush(out);
    write_ranges(out, function_ranges, threads, [&](Json& part, std::size_t i) {
        std::size_t place = i * function_range;
        for (FunctionIterator at = function_starts[i]; at != function_starts[i + 1]; ++at, ++place)
            write_function(part, names, graph, place, *at);
    });
    json.end_array();
    json.start_array(k.globals);
    json.flush(out);
    write_ranges(out, global_starts.size() - 1, threads, [&](Json& part, std::size_t i) {
        for (auto at = global_starts[i]; at != global_starts[i + 1]; ++at)
            write_global(part, names, *at);
    });
    json.end_array();
    write_tree(json);
    json.end_object();
    // The document ends with a line end, as a text file does.
    json.flush(out);
    std::fputc('\n', out);
}
