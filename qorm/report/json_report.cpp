// The JSON document (docs/qorm-json.md). It is written into buffers in
// memory (json_writer.h): the document of a large tree is far larger than
// memory should hold at once, so it goes out in pieces as they are made.
//
// Strings that the document repeats (the keys, the module and type names,
// the lines of a call, which stand in the caller's callees and again in the
// callee's callers) are rendered once, kept, and put in again as they are.
// What a function's body gives (its callees and their lines, its
// parameters, locals and globals used) was made while the modules were
// read (json_body_parts.h); here the parts are only put in their places.
//
// The functions and the globals are written in ranges of records, each
// range by a writer of its own, side by side on the run's threads
// (ordered_parts.h), and the ranges are joined in name order; the comma
// between the last element of one range and the first of the next is the
// joiner's. So the document is the same byte for byte at every thread count.
// The callers of a function are known only when every callee list is, so
// they are gathered from the body parts first.
#include <algorithm>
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
#include "qorm/report/json_body_parts.h"
#include "qorm/report/json_keys.h"
#include "qorm/report/json_module_runs.h"
#include "qorm/report/json_writer.h"
#include "qorm/report/ordered_parts.h"
#include "qorm/report/report_forms.h"
#include "qorm/report/store_names.h"
#include "qorm/report/tree_roots.h"

namespace {

// Records per range: enough that a range is worth a thread's while, few
// enough that the ranges in flight hold little of the document.
constexpr std::size_t function_range = 256;
constexpr std::size_t global_range = 2048;

using Json = JsonWriter;

const JsonKeys& keys() {
    return json_keys();
}

// The names the document repeats, rendered once before any range is
// written: the module table's and the type-name table's.
struct Names {
    std::vector<std::string> modules;
    std::vector<std::string> types;

    const std::string& module(int index) const { return json_module_name(modules, index); }
    const std::string& type(int index) const {
        if (index < 0 || index >= static_cast<int>(types.size())) index = 0;
        return types[static_cast<std::size_t>(index)];
    }
};

Names rendered_names() {
    Names names;
    const int modules = module_count > 0 ? module_count : 1;
    names.modules.reserve(static_cast<std::size_t>(modules));
    for (int i = 0; i < modules; ++i) names.modules.push_back(json_rendered(module_name(i)));
    names.types.reserve(type_name_slots);
    for (int i = 0; i < type_name_slots; ++i) names.types.push_back(json_rendered(type_name(i)));
    return names;
}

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
    const JsonKeys& k = keys();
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

using FunctionEntry = FunctionTree::value_type;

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

// One caller of a function: the caller by its place in name order, and
// the rendered lines of its calls, as its callee list has them.
struct CallerEdge {
    std::size_t caller;
    std::string_view lines;
};

// The functions by their place in name order, the parts of each one's
// last body, and the callers of each: the functions whose callee lists
// name it, in name order.
struct CallGraph {
    std::vector<const FunctionEntry*> entries;
    std::vector<const BodyParts*> parts;  // null for a function without a body
    // The callers of every function one after another, in name order, and
    // where those of the function at each place begin (one more at the end).
    std::vector<CallerEdge> callers;
    std::vector<std::size_t> callers_at;

    std::span<const CallerEdge> callers_of(std::size_t place) const {
        return std::span(callers).subspan(callers_at[place],
                                          callers_at[place + 1] - callers_at[place]);
    }
};

// A caller and callee pair as a range of callers gives it.
struct FoundEdge {
    std::size_t callee, caller;
    std::string_view lines;
};

// The graph: the parts of each function and the place of each callee
// found on the run's threads a range of functions at a time, then the
// edges of each range.
CallGraph call_graph(int threads) {
    CallGraph graph;
    const std::size_t count = function_tree.size();
    graph.entries.reserve(count);
    for (const FunctionEntry& entry : function_tree) graph.entries.push_back(&entry);
    graph.parts.resize(count);
    const std::size_t ranges = (count + function_range - 1) / function_range;
    // Nothing is taken in order, so with one thread the caller does it all.
    auto each_range = [&](const std::function<void(std::size_t, std::size_t)>& visit) {
        run_parts_in_order(
            ranges, threads > 1 ? threads : 0, ranges,
            [&](std::size_t i) {
                const std::size_t end = std::min(count, (i + 1) * function_range);
                for (std::size_t place = i * function_range; place < end; ++place) visit(i, place);
            },
            [](std::size_t) {});
    };
    // A function has one callee number at most, so each place is written
    // by one thread only.
    std::vector<std::size_t> callee_places(callee_count(), AddressIndex::none_such);
    each_range([&](std::size_t, std::size_t place) {
        const FunctionEntry& entry = *graph.entries[place];
        graph.parts[place] = body_parts_of(entry.second);
        const std::size_t number = callee_number(entry.first.data());
        if (number != none_callee) callee_places[number] = place;
    });
    std::vector<std::vector<FoundEdge>> found(ranges);
    each_range([&](std::size_t i, std::size_t caller) {
        const BodyParts* parts = graph.parts[caller];
        if (parts == nullptr) return;
        for (const BodyParts::Edge& edge : parts->edges) {
            // Every callee has a record; kept safe all the same.
            const std::size_t callee = callee_places[edge.callee];
            if (callee != AddressIndex::none_such)
                found[i].push_back({callee, caller, parts->callees.substr(edge.at, edge.size)});
        }
    });
    graph.callers_at.assign(count + 1, 0);
    for (const std::vector<FoundEdge>& edges : found)
        for (const FoundEdge& edge : edges) ++graph.callers_at[edge.callee + 1];
    for (std::size_t i = 0; i < count; ++i) graph.callers_at[i + 1] += graph.callers_at[i];
    // The edges come in the order of their callers, so each callee's
    // callers fall into its list in name order.
    graph.callers.resize(graph.callers_at[count]);
    std::vector<std::size_t> next(graph.callers_at.begin(), graph.callers_at.end() - 1);
    for (const std::vector<FoundEdge>& edges : found)
        for (const FoundEdge& edge : edges)
            graph.callers[next[edge.callee]++] = CallerEdge{edge.caller, edge.lines};
    return graph;
}

// What a writer holds between the brackets of the one array it wrote: the
// elements of a range of records.
std::string_view range_elements(const Json& json) {
    const std::string_view written = json.written();
    return written.substr(1, written.size() - 2);
}

const std::string& origin_state(const FunctionRecord& record) {
    const JsonKeys& k = keys();
    if (is_defined(record)) return k.defined;
    return record.origin_line == origin_never_defined ? k.called : k.declared;
}

// The members of a function without a body: no parameters, locals or
// globals used.
const std::string& no_variables() {
    static const std::string members = [] {
        const JsonKeys& k = keys();
        Json json;
        json.start_object();
        for (const std::string* key : {&k.parameters, &k.locals, &k.globals_used}) {
            json.start_array(*key);
            json.end_array();
        }
        json.end_object();
        const std::string_view written = json.written();
        return std::string(written.substr(1, written.size() - 2));
    }();
    return members;
}

void write_function(Json& json, const Names& names, const CallGraph& graph, std::size_t place) {
    const JsonKeys& k = keys();
    const auto& [name, record] = *graph.entries[place];
    const BodyParts* parts = graph.parts[place];
    json.start_object();
    json.field(k.name, name);
    json.raw_field(k.type, names.type(record.type_index));
    json.raw_field(k.module, names.module(record.module_index));
    json.raw_field(k.state, origin_state(record));
    if (is_defined(record))
        json.field(k.origin_line, static_cast<int>(record.origin_line));
    else
        json.null_field(k.origin_line);
    json.key(k.references);
    write_module_runs(json, names.modules, record.references.begin(), record.references.end(),
                      false);
    json.raw_field(k.callees, parts != nullptr ? parts->callees : "[]");
    json.start_array(k.callers);
    for (const CallerEdge& edge : graph.callers_of(place)) {
        json.start_object();
        json.field(k.name, graph.entries[edge.caller]->first);
        json.raw_field(k.lines, edge.lines);
        json.end_object();
    }
    json.end_array();
    json.members(parts != nullptr ? parts->variables : no_variables());
    json.end_object();
}

void write_global(Json& json, const Names& names, const VariableTree::value_type& entry) {
    const JsonKeys& k = keys();
    const auto& [name, record] = entry;
    json.start_object();
    json.field(k.name, name);
    json.raw_field(k.type, names.type(record.type_index));
    json.key(k.references);
    write_module_runs(json, names.modules, record.references.begin(), record.references.end(),
                      true);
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
    const JsonKeys& k = keys();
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

void prepare_json_report() {
    start_body_parts(thread_count);
}

void json_report(std::FILE* out) {
    const JsonKeys& k = keys();
    const int threads = thread_count;
    // The globals are first read once the functions are written: their
    // tree is sorted on a thread of its own meanwhile. The function tree is
    // sorted while the last parts are made, which are made of the scan's
    // notes, never of the trees.
    std::thread globals_sorter;
    if (threads > 1) {
        try {
            globals_sorter =
                std::thread([] { static_cast<const VariableTree&>(global_tree).begin(); });
        } catch (const std::system_error&) {
            // No thread to be had: the tree is sorted when its ranges are found.
        }
    }
    Json json;
    json.start_object();
    json.field(k.format, "qorm");
    json.field(k.version, 1);
    write_modules(json, out);
    json.start_array(k.functions);
    json.flush(out);
    static_cast<const FunctionTree&>(function_tree).begin();
    finish_body_parts();
    const Names names = rendered_names();
    const CallGraph graph = call_graph(threads);
    const std::size_t function_count = function_tree.size();
    const std::size_t function_ranges = (function_count + function_range - 1) / function_range;
    write_ranges(out, function_ranges, threads, [&](Json& part, std::size_t i) {
        const std::size_t end = std::min(function_count, (i + 1) * function_range);
        for (std::size_t place = i * function_range; place < end; ++place)
            write_function(part, names, graph, place);
    });
    json.end_array();
    json.start_array(k.globals);
    json.flush(out);
    if (globals_sorter.joinable()) globals_sorter.join();
    const std::vector<VariableTree::const_iterator> global_starts =
        range_starts(static_cast<const VariableTree&>(global_tree), global_range);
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
