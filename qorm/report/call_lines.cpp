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

using LinesByCallee = std::unordered_map<std::string_view, std::vector<LineRef>>;

struct CallerLines {
    std::int32_t seen_position = -1;  // the caller's detail position at its latest call
    LinesByCallee since_block;        // calls after the block at seen_position
    LinesByCallee in_block;           // the calls the block at seen_position lists
};

std::unordered_map<const FunctionRecord*, CallerLines>& callers() {
    static std::unordered_map<const FunctionRecord*, CallerLines> the_callers;
    return the_callers;
}

void keep_call(const FunctionRecord* caller, std::string_view callee, std::int32_t line,
               std::int16_t module_index) {
    if (caller == nullptr) return;
    CallerLines& lines = callers()[caller];
    if (caller->detail_position != lines.seen_position) {
        lines.in_block = std::move(lines.since_block);
        lines.since_block.clear();
        lines.seen_position = caller->detail_position;
    }
    std::vector<LineRef>& refs = lines.since_block[callee];
    if (refs.empty() || refs.back().line != line || refs.back().module_index != module_index)
        refs.push_back(LineRef{line, module_index});
}

}  // namespace

void start_call_lines() {
    callers().clear();
    call_observer = keep_call;
}

const std::vector<LineRef>& call_lines(const FunctionRecord& caller, std::string_view callee) {
    static const std::vector<LineRef> none;
    auto found = callers().find(&caller);
    if (found == callers().end()) return none;
    const CallerLines& lines = found->second;
    // Calls after the latest block only belong to it when a block was
    // written after them.
    const LinesByCallee& block =
        caller.detail_position != lines.seen_position ? lines.since_block : lines.in_block;
    auto refs = block.find(callee);
    return refs == block.end() ? none : refs->second;
}
