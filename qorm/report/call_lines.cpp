// Call lines by caller. A function's callee list goes into its detail block
// whenever a body of it closes, and the report reads the last block: the
// lines kept for it must be those of the calls that block lists. Each
// caller's lines are therefore kept in two generations, the calls since the
// last block was written and those before it; a change of the caller's
// detail position between two of its calls says that a block was written in
// between.
#include "qorm/report/call_lines.h"

#include <bit>
#include <cstdint>
#include <deque>
#include <string>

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

// The callers by the address of their record: an open table of places in
// a list whose entries never move, at most half full and doubled when it
// would be more. A call looks its caller up whenever the body it is in
// changes, so the lookup is a probe or two into one array.
class CallerTable {
  public:
    CallerLines& operator[](const FunctionRecord* caller) {
        if (2 * (lines_.size() + 1) > slots_.size()) grow();
        std::size_t i = first_slot(caller);
        for (; slots_[i].caller != nullptr; i = (i + 1) & (slots_.size() - 1))
            if (slots_[i].caller == caller) return lines_[slots_[i].place];
        slots_[i] = Slot{caller, lines_.size()};
        return lines_.emplace_back();
    }
    const CallerLines* find(const FunctionRecord* caller) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = first_slot(caller);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].caller == caller) return &lines_[slots_[i].place];
            if (slots_[i].caller == nullptr) return nullptr;
        }
    }
    void clear() {
        slots_.clear();
        lines_.clear();
        shift_ = 64;
    }

  private:
    struct Slot {
        const FunctionRecord* caller = nullptr;
        std::size_t place = 0;
    };
    // The high bits of the address times a large odd number: records that
    // lie side by side differ little in their low bits.
    std::size_t first_slot(const FunctionRecord* caller) const {
        return static_cast<std::size_t>(
            (reinterpret_cast<std::uintptr_t>(caller) * 0x9E3779B97F4A7C15u) >> shift_);
    }
    void grow() {
        const std::size_t size = slots_.empty() ? 64 : 2 * slots_.size();
        shift_ = 64 - std::countr_zero(size);
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        for (const Slot& slot : old) {
            if (slot.caller == nullptr) continue;
            std::size_t i = first_slot(slot.caller);
            while (slots_[i].caller != nullptr) i = (i + 1) & (size - 1);
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::deque<CallerLines> lines_;
    int shift_ = 64;
};

CallerTable& callers() {
    static CallerTable the_callers;
    return the_callers;
}

// The calls of one body come one after another: the caller of the last call
// is most often the caller of the next. The table's entries stay where they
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
    const CallerLines* found = callers().find(&caller);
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
