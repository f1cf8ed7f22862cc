// The JSON document (docs/qorm-json.md). It is written with RapidJSON's
// streaming writer: the document of a large tree is far larger than
// memory should hold at once, and the writer keeps only its nesting while
// it escapes each string and formats each number. Every string goes through
// utf8_text first, so the document is valid UTF-8 whatever the files hold.
// The writer copies runs of plain characters sixteen at a time with SSE2,
// which every x86-64 processor has.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qorm/engine/long_options.h"
#include "qorm/engine/module_files.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/report/call_lines.h"
#include "qorm/report/detail_reader.h"
#include "qorm/report/report_forms.h"
#include "qorm/report/store_names.h"
#include "qorm/report/tree_roots.h"
#include "qorm/report/utf8_text.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The writer fills a buffer in memory, its fastest stream; the buffer goes
// to the output whenever it holds a good piece, between two values, and at
// the end.
class Json {
  public:
    explicit Json(std::FILE* out) : out_(out), writer_(buffer_) {}
    // The document ends with a line end, as a text file does.
    ~Json() {
        buffer_.Put('\n');
        flush();
    }

    void text(std::string_view value) {
        const std::string_view shown = utf8_text(value, room_);
        writer_.String(shown.data(), static_cast<rapidjson::SizeType>(shown.size()));
    }
    void key(std::string_view name) {
        writer_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    }
    void field(std::string_view name, std::string_view value) {
        key(name);
        text(value);
    }
    void field(std::string_view name, long value) {
        key(name);
        writer_.Int64(value);
    }
    void flag(std::string_view name, bool value) {
        key(name);
        writer_.Bool(value);
    }
    void number(long value) { writer_.Int64(value); }
    void boolean(bool value) { writer_.Bool(value); }
    void null_field(std::string_view name) {
        key(name);
        writer_.Null();
    }
    void start_object() { writer_.StartObject(); }
    void end_object() {
        writer_.EndObject();
        if (buffer_.GetSize() >= 64 * 1024) flush();
    }
    void start_array(std::string_view name) {
        key(name);
        writer_.StartArray();
    }
    void end_array() { writer_.EndArray(); }

  private:
    void flush() {
        std::fwrite(buffer_.GetString(), 1, buffer_.GetSize(), out_);
        buffer_.Clear();
    }

    std::FILE* out_;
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

void write_modules(Json& json) {
    json.start_array("modules");
    for (const ModuleFile& module : modules_read) {
        json.start_object();
        json.field("number", module.number);
        json.field("name", module.name);
        json.field("path", module.path);
        const std::string modified = module.modified == -1 ? "" : iso_time(module.modified);
        if (modified.empty())
            json.null_field("modified");
        else
            json.field("modified", modified);
        json.start_array("headers");
        for (const HeaderFile& header : module.headers) {
            json.start_object();
            json.field("name", header.name);
            json.flag("opened", header.opened);
            if (header.opened)
                json.field("depth", header.depth);
            else
                json.null_field("depth");
            json.end_object();
        }
        json.end_array();
        json.end_object();
    }
    json.end_array();
}

// Runs of references of one module, oldest first, as the report groups
// them: {"module": ..., "lines": [...]}, and with `assignments` a flag for
// each line in "assigned", true where the name is assigned on that line (a
// name read and assigned on one line has that line twice).
void write_module_lines(Json& json, std::string_view name, const LineRef* begin, const LineRef* end,
                        bool assignments) {
    json.start_array(name);
    for (const LineRef* run = begin; run != end;) {
        const LineRef* run_end = run;
        while (run_end != end && run_end->module_index == run->module_index) ++run_end;
        json.start_object();
        json.field("module", module_name(run->module_index));
        json.start_array("lines");
        for (const LineRef* ref = run; ref != run_end; ++ref)
            json.number(ref->line < 0 ? -static_cast<long>(ref->line) : ref->line);
        json.end_array();
        if (assignments) {
            json.start_array("assigned");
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
    json.start_array("lines");
    for (const long line : lines) json.number(line < 0 ? -line : line);
    json.end_array();
    json.start_array("assigned");
    for (const long line : lines) json.boolean(line < 0);
    json.end_array();
}

// The parts of a detail block after its callee line, read as the verbose
// section reads them: parameters, then locals and the globals used.
void write_block_variables(Json& json, bool has_block) {
    json.start_array("parameters");
    if (has_block) {
        for (int c = next_detail_char(); c != '\n' && c != '\t'; c = next_detail_char()) {
            json.start_object();
            json.field("name", read_detail_view());
            json.field("type", type_name(static_cast<int>(read_detail_number())));
            json.end_object();
        }
    }
    json.end_array();
    json.start_array("locals");
    static std::vector<long> lines;
    bool globals = false;
    if (has_block) {
        for (int c = next_detail_char(); c != '\n'; c = next_detail_char()) {
            if (c == '\t') continue;
            if (c == '\v') {
                json.end_array();
                json.start_array("globals_used");
                globals = true;
            }
            json.start_object();
            json.field("name", read_detail_view());
            json.field("type", type_name(static_cast<int>(read_detail_number())));
            read_detail_numbers(lines);
            write_block_lines(json, lines);
            json.end_object();
        }
    }
    json.end_array();
    if (!globals) {
        json.start_array("globals_used");
        json.end_array();
    }
}

using FunctionEntry = FunctionTree::value_type;

// One caller and callee pair, with the lines of its calls.
struct CallEdge {
    std::string_view other;  // the callee in a callee list, the caller in a caller list
    const std::vector<LineRef>* lines;
};

// Every function's callees in order of first call, from its detail block,
// and the callers of each: the functions whose lists name it, in name order.
// Both are kept by the function's place in name order, the order in which
// they are written.
struct CallGraph {
    std::vector<std::vector<CallEdge>> callees;
    std::vector<std::vector<CallEdge>> callers;
};

CallGraph call_graph() {
    CallGraph graph;
    std::unordered_map<const FunctionEntry*, std::size_t> place;
    place.reserve(function_tree.size());
    std::size_t count = 0;
    for (const FunctionEntry& entry : function_tree) place.emplace(&entry, count++);
    graph.callees.resize(count);
    graph.callers.resize(count);
    std::size_t at = 0;
    for (const FunctionEntry& entry : function_tree) {
        const std::size_t caller = at++;
        if (entry.second.detail_position == -1 || !seek_detail_block(entry.second.detail_position))
            continue;
        while (next_detail_char() != '\n') {
            const std::string_view callee = read_detail_view();
            read_detail_number();
            const FunctionEntry* found = function_tree.find_entry(callee, name_hash(callee));
            if (found == nullptr) continue;  // every callee has a record; kept safe all the same
            const std::vector<LineRef>* lines = &call_lines(entry.second, found->first);
            graph.callees[caller].push_back(CallEdge{found->first, lines});
            graph.callers[place.at(found)].push_back(CallEdge{entry.first, lines});
        }
    }
    return graph;
}

void write_calls(Json& json, const char* key, const std::vector<CallEdge>& edges) {
    json.start_array(key);
    for (const CallEdge& edge : edges) {
        json.start_object();
        json.field("name", edge.other);
        write_module_lines(json, "lines", edge.lines->data(),
                           edge.lines->data() + edge.lines->size(), false);
        json.end_object();
    }
    json.end_array();
}

const char* origin_state(const FunctionRecord& record) {
    if (record.origin_line > 0) return "defined";
    return record.origin_line == 0 ? "called" : "declared";
}

void write_functions(Json& json) {
    const CallGraph graph = call_graph();
    json.start_array("functions");
    std::size_t at = 0;
    for (const FunctionEntry& entry : function_tree) {
        const std::size_t place = at++;
        const auto& [name, record] = entry;
        json.start_object();
        json.field("name", name);
        json.field("type", type_name(record.type_index));
        json.field("module", module_name(record.module_index));
        json.field("state", origin_state(record));
        if (record.origin_line > 0)
            json.field("origin_line", static_cast<long>(record.origin_line));
        else
            json.null_field("origin_line");
        write_module_lines(json, "references", record.references.begin(), record.references.end(),
                           false);
        write_calls(json, "callees", graph.callees[place]);
        write_calls(json, "callers", graph.callers[place]);
        const bool has_block =
            record.detail_position != -1 && seek_detail_block(record.detail_position);
        if (has_block)
            while (next_detail_char() != '\n') {
                read_detail_view();
                read_detail_number();
            }
        write_block_variables(json, has_block);
        json.end_object();
    }
    json.end_array();
}

void write_globals(Json& json) {
    json.start_array("globals");
    for (const auto& [name, record] : global_tree) {
        json.start_object();
        json.field("name", name);
        json.field("type", type_name(record.type_index));
        write_module_lines(json, "references", record.references.begin(), record.references.end(),
                           true);
        json.end_object();
    }
    json.end_array();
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
    const TreeRoots roots = tree_roots(stderr);
    json.key("tree");
    json.start_object();
    json.field("rule", rule_name(roots.rule));
    json.start_array("roots");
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
    Json json(out);
    json.start_object();
    json.field("format", "qorm");
    json.field("version", 1L);
    write_modules(json);
    write_functions(json);
    write_globals(json);
    write_tree(json);
    json.end_object();
}
