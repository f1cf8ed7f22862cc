// Call lines by caller. A function's callee list goes into its detail block
// whenever a body of it closes, and the report reads the last block: the
// lines kept for it must be those of the calls that block lists. Each
// caller's lines are therefore kept in two generations, the calls since the
// last block was written and those before it; a change of the caller's
// detail position between two of its calls says that a block was written in
// between.
#include "qorm/report/call_lines.h"

#include <string>
#include <unordered_map>

#include "qorm/engine/call_observer.h"

namespace {

// A caller has few callees: they are looked up by the address of the name,
// which is the callee record's own key (see CalleeEntry), in a short list.
struct CalleeLines {
    const char* callee;
    std::vector<LineRef> lines;
};
using LinesByCallee = std::vector<CalleeLines>;

}  // namespace

struct CallerCalls {
    LinesByCallee lines;
};

namespace {

std::vector<LineRef>* lines_of(LinesByCallee& list, const char* callee) {
    for (CalleeLines& entry : list)
        if (entry.callee == callee) return &entry.lines;
    return nullptr;
}

struct CallerLines {
    std::int32_t seen_position = -1;  // the caller's detail position at its latest call
    CallerCalls since_block;          // calls after the block at seen_position
    CallerCalls in_block;             // the calls the block at seen_position lists
};

std::unordered_map<const FunctionRecord*, CallerLines>& callers() {
    static std::unordered_map<const FunctionRecord*, CallerLines> the_callers;
    return the_callers;
}

// The calls of one body come one after another: the caller of the last call
// is most often the caller of the next. The map's entries stay where they
// are as it grows.
const FunctionRecord* last_caller = nullptr;
CallerLines* last_lines = nullptr;

void keep_call(const FunctionRecord* caller, std::string_view callee, std::int32_t line,
               std::int16_t module_index) {
    if (caller == nullptr) return;
    if (caller != last_caller) {
        last_lines = &callers()[caller];
        last_caller = caller;
    }
    CallerLines& lines = *last_lines;
    if (caller->detail_position != lines.seen_position) {
        lines.in_block = std::move(lines.since_block);
        lines.since_block.lines.clear();
        lines.seen_position = caller->detail_position;
    }
    std::vector<LineRef>* found = lines_of(lines.since_block.lines, callee.data());
    if (found == nullptr)
        found = &lines.since_block.lines.emplace_back(CalleeLines{callee.data(), {}}).lines;
    std::vector<LineRef>& refs = *found;
    if (refs.empty() || refs.back().line != line || refs.back().module_index != module_index)
        refs.push_back(LineRef{line, module_index});
}

}  // namespace

void start_call_lines() {
    callers().clear();
    last_caller = nullptr;
    last_lines = nullptr;
    call_observer = keep_call;
}

const CallerCalls* calls_of(const FunctionRecord& caller) {
    auto found = callers().find(&caller);
    if (found == callers().end()) return nullptr;
    const CallerLines& lines = found->second;
    // Calls after the latest block only belong to it when a block was
    // written after them.
    return caller.detail_position != lines.seen_position ? &lines.since_block : &lines.in_block;
}

const std::vector<LineRef>& call_lines(const CallerCalls* calls, std::string_view callee) {
    static const std::vector<LineRef> none;
    if (calls == nullptr) return none;
    for (const CalleeLines& entry : calls->lines)
        if (entry.callee == callee.data()) return entry.lines;
    return none;
}
