// The body parts are made from a list of what the scan met, in its order:
// each call (caller, callee, line, module) and each block as it was
// written. A module's name is taken from the module table the first time a
// call names it: it was set before any call in the module, and the table
// never moves (added_module_name). The scan only appends to the list, in
// chunks; a full chunk goes to the
// thread that makes the parts. With one thread the scan makes them itself
// as it goes.
//
// A function's callee list goes into its detail block whenever a body of
// it closes, and the report shows the last block: the lines of its calls
// are those of the calls made since the block before. So the calls of each
// caller wait until its next block, and a block takes them all.
#include "qorm/report/json_body_parts.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "qorm/engine/block_observer.h"
#include "qorm/engine/call_observer.h"
#include "qorm/engine/ordered_work.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/report/address_index.h"
#include "qorm/report/block_cursor.h"
#include "qorm/report/byte_arena.h"
#include "qorm/report/json_keys.h"
#include "qorm/report/json_module_runs.h"
#include "qorm/report/json_writer.h"
#include "qorm/report/store_names.h"

namespace {

// One thing the scan met.
struct BodyEvent {
    enum class Kind : std::uint8_t { call, block };
    Kind kind;
    std::int16_t module_index;       // call: the module of the call
    std::int32_t line;               // call
    const FunctionRecord* function;  // call: the caller; block: the body's function
    const char* callee;              // call: the key of the callee's record
    std::size_t at, size;  // call: the length of the callee's name; block: where in `bytes`
};

// The events in chunks, each with the bytes of its blocks and names.
struct Chunk {
    static constexpr std::size_t most_events = 2048;
    static constexpr std::size_t most_bytes = std::size_t{1} << 16;

    // The room of a full chunk from the start: a chunk is filled again
    // and again, and grown bit by bit it would take new pages at every
    // step on the scan's thread.
    Chunk() {
        events.reserve(most_events);
        bytes.reserve(most_bytes);
    }

    std::vector<BodyEvent> events;
    std::string bytes;

    bool full() const { return events.size() >= most_events || bytes.size() >= most_bytes; }
    void clear() {
        events.clear();
        bytes.clear();
    }
};

// A call waiting for the caller's next block.
struct PendingCall {
    const char* callee;
    std::uint32_t size;
    LineRef ref;
};

struct CallerState {
    std::vector<PendingCall> pending;
    BodyParts parts;  // of the last block
    bool has_parts = false;
};

// A variable's lines from a detail block (no module: the body's own).
void write_block_lines(JsonWriter& json, const std::vector<long>& lines) {
    const JsonKeys& k = json_keys();
    json.start_array(k.lines);
    for (const long line : lines) json.number(static_cast<int>(line < 0 ? -line : line));
    json.end_array();
    json.start_array(k.assigned);
    for (const long line : lines) json.boolean(line < 0);
    json.end_array();
}

// Everything the parts are made from and of; touched only by the thread
// that makes them until they are finished.
class PartsMaker {
  public:
    void take(const Chunk& chunk) {
        const std::string_view bytes = chunk.bytes;
        for (const BodyEvent& event : chunk.events) {
            switch (event.kind) {
                case BodyEvent::Kind::call:
                    call(event.function, event.callee, event.size,
                         LineRef{event.line, event.module_index});
                    break;
                case BodyEvent::Kind::block:
                    block(event.function, bytes.substr(event.at, event.size));
                    break;
            }
        }
    }

    void call(const FunctionRecord* caller, const char* callee, std::size_t size, LineRef ref) {
        for (auto slot = static_cast<std::size_t>(ref.module_index); modules_.size() <= slot;)
            modules_.push_back(
                json_rendered(added_module_name(static_cast<std::int16_t>(modules_.size()))));
        state_of(caller).pending.push_back(
            PendingCall{callee, static_cast<std::uint32_t>(size), ref});
    }
    void block(const FunctionRecord* function, std::string_view bytes) {
        make_parts(state_of(function), bytes);
    }

    const BodyParts* parts_of(const FunctionRecord* function) const {
        const std::size_t place = index_.find(function);
        if (place == AddressIndex::none_such || !states_[place].has_parts) return nullptr;
        return &states_[place].parts;
    }

    std::size_t callee_count() const { return callee_numbers_.size(); }
    std::size_t callee_number(const char* key) const {
        const std::size_t number = callee_numbers_.find(key);
        return number == AddressIndex::none_such ? none_callee : number;
    }

  private:
    CallerState& state_of(const FunctionRecord* function) {
        if (function != last_function_) {
            last_place_ = index_.insert(function, states_.size());
            if (last_place_ == states_.size()) states_.emplace_back();
            last_function_ = function;
        }
        return states_[last_place_];
    }

    const std::string& type(long index) {
        if (index < 0 || index >= type_name_slots) index = 0;
        const auto slot = static_cast<std::size_t>(index);
        // A slot is filled once, before any block names it.
        if (!typed_[slot]) {
            types_[slot] = json_rendered(type_name(static_cast<int>(index)));
            typed_[slot] = true;
        }
        return types_[slot];
    }

    // A body's parts replace those of any body of the function before it;
    // the room of those stays in the arena, since a function has a second
    // body seldom.
    void make_parts(CallerState& state, std::string_view block) {
        write_callees(state.pending, state.parts);
        std::vector<PendingCall>().swap(state.pending);
        write_variables(block, state.parts);
        state.has_parts = true;
    }

    // The callees in order of first call, each with the lines of its calls
    // (each line once per module, as the report shows them).
    void write_callees(const std::vector<PendingCall>& calls, BodyParts& parts) {
        const JsonKeys& k = json_keys();
        // Which callee each call is to, by its place in order of first call.
        callees_.clear();
        slot_of_call_.resize(calls.size());
        std::size_t last = 0;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const char* callee = calls[i].callee;
            std::size_t slot = last;
            if (slot >= callees_.size() || calls[callees_[slot]].callee != callee) {
                slot = 0;
                while (slot < callees_.size() && calls[callees_[slot]].callee != callee) ++slot;
                if (slot == callees_.size()) callees_.push_back(i);
            }
            slot_of_call_[i] = slot;
            last = slot;
        }
        // The calls' lines by callee, oldest first.
        first_line_.assign(callees_.size() + 1, 0);
        for (const std::size_t slot : slot_of_call_) ++first_line_[slot + 1];
        for (std::size_t s = 0; s < callees_.size(); ++s) first_line_[s + 1] += first_line_[s];
        lines_.resize(calls.size());
        next_line_.assign(first_line_.begin(), first_line_.end() - 1);
        for (std::size_t i = 0; i < calls.size(); ++i)
            lines_[next_line_[slot_of_call_[i]]++] = calls[i].ref;

        json_.restart();
        json_.start_array();
        edges_.clear();
        for (std::size_t s = 0; s < callees_.size(); ++s) {
            const PendingCall& first = calls[callees_[s]];
            // A line called again in the same module is shown once.
            LineRef* const begin = lines_.data() + first_line_[s];
            LineRef* end = begin;
            for (const LineRef* ref = begin; ref != lines_.data() + first_line_[s + 1]; ++ref)
                if (end == begin || end[-1].line != ref->line ||
                    end[-1].module_index != ref->module_index)
                    *end++ = *ref;
            json_.start_object();
            json_.key(k.name);
            json_.text(std::string_view(first.callee, first.size));
            json_.key(k.lines);
            const std::size_t at = json_.written().size();
            write_module_runs(json_, modules_, begin, end, false);
            const std::size_t number = callee_numbers_.insert(first.callee, callee_numbers_.size());
            edges_.push_back({number, at, json_.written().size() - at});
            json_.end_object();
        }
        json_.end_array();
        parts.callees = arena_.keep(json_.written());
        parts.edges = arena_.keep(std::span<const BodyParts::Edge>(edges_));
    }

    // The parts of the block after its callee line, read as the verbose
    // section reads them: parameters, then locals and the globals used.
    void write_variables(std::string_view block, BodyParts& parts) {
        const JsonKeys& k = json_keys();
        BlockCursor cursor(block);
        cursor.skip_line();
        json_.restart();
        json_.start_object();
        json_.start_array(k.parameters);
        for (int c = cursor.next_char(); c != detail_line_end && c != detail_empty_part;
             c = cursor.next_char()) {
            json_.start_object();
            json_.field(k.name, cursor.word());
            json_.raw_field(k.type, type(cursor.number()));
            json_.end_object();
        }
        json_.end_array();
        json_.start_array(k.locals);
        bool globals = false;
        for (int c = cursor.next_char(); c != detail_line_end; c = cursor.next_char()) {
            if (c == detail_empty_part) continue;
            if (c == detail_globals_mark) {
                json_.end_array();
                json_.start_array(k.globals_used);
                globals = true;
            }
            json_.start_object();
            json_.field(k.name, cursor.word());
            json_.raw_field(k.type, type(cursor.number()));
            cursor.numbers(numbers_);
            write_block_lines(json_, numbers_);
            json_.end_object();
        }
        json_.end_array();
        if (!globals) {
            json_.start_array(k.globals_used);
            json_.end_array();
        }
        json_.end_object();
        const std::string_view written = json_.written();
        parts.variables = arena_.keep(written.substr(1, written.size() - 2));
    }

    AddressIndex index_;
    std::vector<CallerState> states_;
    const FunctionRecord* last_function_ = nullptr;
    std::size_t last_place_ = 0;
    ByteArena arena_;                   // the texts and edges of the parts
    AddressIndex callee_numbers_;       // by the address of the callee's key
    std::vector<std::string> modules_;  // rendered, by index
    std::array<std::string, type_name_slots> types_;
    std::array<bool, type_name_slots> typed_{};
    // Room kept from one body to the next.
    JsonWriter json_;
    std::vector<std::size_t> callees_;  // the first call to each callee
    std::vector<std::size_t> slot_of_call_, first_line_, next_line_;
    std::vector<LineRef> lines_;
    std::vector<long> numbers_;
    std::vector<BodyParts::Edge> edges_;
};

// The chunks on their way from the scan to the thread that makes the
// parts, and the chunks that thread is done with, to be filled again.
class PartsRun {
  public:
    ~PartsRun() { finish(); }

    void start(int threads) {
        finish();
        maker_ = std::make_unique<PartsMaker>();
        filling_ = std::make_unique<Chunk>();
        ended_ = false;
        if (threads > 1) {
            try {
                thread_ = std::thread([this] { work(); });
            } catch (const std::system_error&) {
                // No thread to be had: the scan takes each chunk up itself.
            }
        }
        call_observer = note_call;
        block_observer = note_block;
    }

    void finish() {
        if (!filling_) return;
        call_observer = nullptr;
        block_observer = nullptr;
        hand_over();
        if (thread_.joinable()) {
            {
                std::lock_guard<std::mutex> guard(lock_);
                ended_ = true;
            }
            ready_.notify_one();
            thread_.join();
        }
        filling_.reset();
        queue_.clear();
        spare_.clear();
    }

    const BodyParts* parts_of(const FunctionRecord& function) const {
        return maker_ ? maker_->parts_of(&function) : nullptr;
    }
    const PartsMaker* maker() const { return maker_.get(); }

  private:
    static void note_call(const FunctionRecord* caller, std::string_view callee, std::int32_t line,
                          std::int16_t module_index);
    static void note_block(const FunctionRecord* function, std::string_view block);

    // With one thread the parts are made as the scan goes, without the
    // chunks.
    bool at_once() const { return !thread_.joinable(); }

    void add_call(const FunctionRecord* caller, std::string_view callee, std::int32_t line,
                  std::int16_t module_index) {
        if (caller == nullptr) return;
        if (at_once()) {
            maker_->call(caller, callee.data(), callee.size(), LineRef{line, module_index});
            return;
        }
        filling_->events.push_back(BodyEvent{BodyEvent::Kind::call, module_index, line, caller,
                                             callee.data(), 0, callee.size()});
        if (filling_->full()) hand_over();
    }

    void add_block(const FunctionRecord* function, std::string_view block) {
        if (at_once()) {
            maker_->block(function, block);
            return;
        }
        Chunk& chunk = *filling_;
        chunk.events.push_back(BodyEvent{BodyEvent::Kind::block, 0, 0, function, nullptr,
                                         chunk.bytes.size(), block.size()});
        chunk.bytes += block;
        if (chunk.full()) hand_over();
    }

    // The chunk filled so far goes to be taken up, and an empty one takes
    // its place.
    void hand_over() {
        if (filling_->events.empty()) return;
        std::unique_ptr<Chunk> next;
        {
            std::lock_guard<std::mutex> guard(lock_);
            queue_.push_back(std::move(filling_));
            if (!spare_.empty()) {
                next = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        ready_.notify_one();
        filling_ = next ? std::move(next) : std::make_unique<Chunk>();
    }

    void work() {
        yield_to_caller();
        std::unique_lock<std::mutex> guard(lock_);
        for (;;) {
            ready_.wait(guard, [this] { return !queue_.empty() || ended_; });
            if (queue_.empty()) return;
            std::unique_ptr<Chunk> chunk = std::move(queue_.front());
            queue_.pop_front();
            guard.unlock();
            maker_->take(*chunk);
            chunk->clear();
            guard.lock();
            spare_.push_back(std::move(chunk));
        }
    }

    std::unique_ptr<PartsMaker> maker_;
    // The scan's own.
    std::unique_ptr<Chunk> filling_;
    // Shared with the thread that makes the parts, under the lock.
    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::unique_ptr<Chunk>> queue_;
    std::vector<std::unique_ptr<Chunk>> spare_;
    bool ended_ = false;
    std::thread thread_;
};

PartsRun& parts_run() {
    static PartsRun the_run;
    return the_run;
}

void PartsRun::note_call(const FunctionRecord* caller, std::string_view callee, std::int32_t line,
                         std::int16_t module_index) {
    parts_run().add_call(caller, callee, line, module_index);
}

void PartsRun::note_block(const FunctionRecord* function, std::string_view block) {
    parts_run().add_block(function, block);
}

}  // namespace

void start_body_parts(int threads) {
    parts_run().start(threads);
}

void finish_body_parts() {
    parts_run().finish();
}

const BodyParts* body_parts_of(const FunctionRecord& function) {
    return parts_run().parts_of(function);
}

std::size_t callee_count() {
    const PartsMaker* maker = parts_run().maker();
    return maker != nullptr ? maker->callee_count() : 0;
}

std::size_t callee_number(const char* key) {
    const PartsMaker* maker = parts_run().maker();
    return maker != nullptr ? maker->callee_number(key) : none_callee;
}
