// Call lines by caller. A function's callee list goes into its detail block
// whenever a body of it closes, and the report reads the last block: the
// lines kept for it must be those of the calls that block lists. Each
// caller's lines are therefore sorted into two generations, the calls since
// the last block was written and those before it; a change of the caller's
// detail position between two of its calls says that a block was written in
// between.
//
// While the modules are read, each call is only noted at the end of one
// list, with the caller's detail position at that moment: the scan is the
// run's one thread that cannot be shared. The report sorts the list out
// before it asks for any lines, the callers in shards by their address, a
// shard on each of the run's threads.
#include "qorm/report/call_lines.h"

#include <cstdint>
#include <deque>
#include <string>

#include "qorm/engine/call_observer.h"
#include "qorm/report/address_index.h"
#include "qorm/report/ordered_parts.h"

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

// The callers by the address of their record, in a list whose entries
// never move.
class CallerTable {
  public:
    CallerLines& operator[](const FunctionRecord* caller) {
        const std::size_t place = index_.insert(caller, lines_.size());
        if (place == lines_.size()) lines_.emplace_back();
        return lines_[place];
    }
    const CallerLines* find(const FunctionRecord* caller) const {
        const std::size_t place = index_.find(caller);
        return place == AddressIndex::none_such ? nullptr : &lines_[place];
    }

  private:
    AddressIndex index_;
    std::deque<CallerLines> lines_;
};

// One call as the scan met it.
struct CallEvent {
    const FunctionRecord* caller;
    const char* callee;
    std::int32_t line;
    std::int32_t position;  // the caller's detail position at the call
    std::int16_t module_index;
};

// The calls in blocks of a fixed size: a list that doubled as it grew would
// hold up to twice its size, and the calls of a large set are millions.
constexpr std::size_t calls_per_block = std::size_t{1} << 14;
using CallBlocks = std::vector<std::vector<CallEvent>>;

CallBlocks& call_events() {
    static CallBlocks the_events;
    return the_events;
}

void keep_call(const FunctionRecord* caller, std::string_view callee, std::int32_t line,
               std::int16_t module_index) {
    if (caller == nullptr) return;
    CallBlocks& blocks = call_events();
    if (blocks.empty() || blocks.back().size() == calls_per_block)
        blocks.emplace_back().reserve(calls_per_block);
    blocks.back().push_back(
        CallEvent{caller, callee.data(), line, caller->detail_position, module_index});
}

// One call put into its caller's generations.
void sort_in(CallerLines& lines, const CallEvent& call) {
    if (call.position != lines.seen_position) {
        lines.in_block = std::move(lines.since_block);
        lines.since_block.lines.clear();
        lines.seen_position = call.position;
    }
    std::vector<LineRef>* found = lines_of(lines.since_block.lines, call.callee);
    if (found == nullptr)
        found = &lines.since_block.lines.emplace_back(CalleeLines{call.callee, {}}).lines;
    std::vector<LineRef>& refs = *found;
    if (refs.empty() || refs.back().line != call.line ||
        refs.back().module_index != call.module_index)
        refs.push_back(LineRef{call.line, call.module_index});
}

// The callers' generations, a table per shard; none until sorted out.
std::vector<CallerTable>& shards() {
    static std::vector<CallerTable> the_shards;
    return the_shards;
}

std::size_t shard_of(const FunctionRecord* caller, std::size_t count) {
    return static_cast<std::size_t>(
               (reinterpret_cast<std::uintptr_t>(caller) * 0x9E3779B97F4A7C15u) >> 40) %
           count;
}

}  // namespace

void start_call_lines() {
    call_events().clear();
    shards().clear();
    call_observer = keep_call;
}

void sort_out_call_lines(int threads) {
    const CallBlocks& events = call_events();
    const std::size_t count = threads > 1 ? static_cast<std::size_t>(threads) : 1;
    std::vector<CallerTable>& tables = shards();
    tables.clear();
    tables.resize(count);
    // Every shard reads the whole list in order and keeps the calls of its
    // own callers; the calls of one body come one after another, so the
    // caller of the last call is most often the caller of the next.
    run_parts_in_order(
        count, threads > 1 ? threads : 0, count,
        [&events, &tables, count](std::size_t shard) {
            CallerTable& table = tables[shard];
            const FunctionRecord* last_caller = nullptr;
            CallerLines* last_lines = nullptr;
            for (const std::vector<CallEvent>& block : events) {
                for (const CallEvent& call : block) {
                    if (call.caller != last_caller) {
                        last_caller = call.caller;
                        last_lines =
                            shard_of(call.caller, count) == shard ? &table[call.caller] : nullptr;
                    }
                    if (last_lines != nullptr) sort_in(*last_lines, call);
                }
            }
        },
        [](std::size_t) {});
    // Sorted out, the list is of no more use; its room goes back before the
    // report is written.
    CallBlocks().swap(call_events());
}

const CallerCalls* calls_of(const FunctionRecord& caller) {
    const std::vector<CallerTable>& tables = shards();
    if (tables.empty()) return nullptr;
    const CallerLines* found = tables[shard_of(&caller, tables.size())].find(&caller);
    if (found == nullptr) return nullptr;
    const CallerLines& lines = *found;
    // Calls after the latest block only belong to it when a block was
    // written after them.
    return caller.detail_position != lines.seen_position ? &lines.since_block : &lines.in_block;
}

const std::vector<LineRef>& call_lines(const CallerCalls* calls, std::string_view callee,
                                       std::size_t& next) {
    static const std::vector<LineRef> none;
    if (calls == nullptr) return none;
    const std::size_t count = calls->lines.size();
    for (std::size_t n = 0, i = next < count ? next : 0; n < count;
         ++n, i = i + 1 < count ? i + 1 : 0) {
        if (calls->lines[i].callee != callee.data()) continue;
        next = i + 1;
        return calls->lines[i].lines;
    }
    return none;
}
