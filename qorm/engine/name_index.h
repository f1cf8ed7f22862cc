// Records keyed by name, held as the store needs them: lookups by name all
// through the scan, and walks in ascending name order only when a
// function's detail block or the report is written. So it is a hash index
// over records that each have an address of their own that never changes,
// with a list of them that the walk sorts once, the first time it is asked
// for after a change; no tree anywhere.
// The records live in blocks the index allocates itself, a few at a time and
// more as it grows, instead of one allocation each.
// The order is std::string's, byte by byte as unsigned values, the order an
// ordered map of the names would walk in; names are unique, so it is one
// order whatever the order of arrival.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "qorm/engine/name_hash.h"

template <class Record>
class NameIndex {
  public:
    using value_type = std::pair<const std::string, Record>;

    // Walks the records in name order.
    template <class Value>
    class basic_iterator {
      public:
        explicit basic_iterator(value_type* const* at) : at_(at) {}
        Value& operator*() const { return **at_; }
        Value* operator->() const { return *at_; }
        basic_iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const basic_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const basic_iterator& other) const { return at_ != other.at_; }

      private:
        value_type* const* at_;
    };
    using iterator = basic_iterator<value_type>;
    using const_iterator = basic_iterator<const value_type>;

    NameIndex() = default;
    NameIndex(const NameIndex& other) { copy_from(other); }
    NameIndex& operator=(const NameIndex& other) {
        if (this != &other) {
            clear();
            copy_from(other);
        }
        return *this;
    }
    NameIndex(NameIndex&& other) noexcept
        : records_(std::move(other.records_)),
          sorted_(other.sorted_),
          slots_(std::move(other.slots_)),
          blocks_(std::move(other.blocks_)),
          used_in_last_(other.used_in_last_) {
        other.forget();
    }
    NameIndex& operator=(NameIndex&& other) noexcept {
        if (this != &other) {
            release();
            records_ = std::move(other.records_);
            sorted_ = other.sorted_;
            slots_ = std::move(other.slots_);
            blocks_ = std::move(other.blocks_);
            used_in_last_ = other.used_in_last_;
            other.forget();
        }
        return *this;
    }
    ~NameIndex() { release(); }

    iterator begin() { return iterator(sorted_order().data()); }
    iterator end() { return iterator(sorted_order().data() + records_.size()); }
    const_iterator begin() const { return const_iterator(sorted_order().data()); }
    const_iterator end() const { return const_iterator(sorted_order().data() + records_.size()); }
    bool empty() const { return records_.empty(); }
    std::size_t size() const { return records_.size(); }

    // The record of that name, or null. A caller that looks one name up in
    // several indexes hashes it once and passes the hash, name_hash(name).
    Record* lookup(std::string_view name) { return lookup(name, name_hash(name)); }
    const Record* lookup(std::string_view name) const { return lookup(name, name_hash(name)); }
    Record* lookup(std::string_view name, std::uint64_t hash) {
        value_type* const* slot = find_slot(name, hash);
        return slot ? &(*slot)->second : nullptr;
    }
    const Record* lookup(std::string_view name, std::uint64_t hash) const {
        value_type* const* slot = find_slot(name, hash);
        return slot ? &(*slot)->second : nullptr;
    }

    // The entry, name and record, of that name, or null: for a caller that
    // keeps a view of the name, which lives as long as the entry.
    value_type* find_entry(std::string_view name, std::uint64_t hash) {
        value_type* const* slot = find_slot(name, hash);
        return slot ? *slot : nullptr;
    }

    const Record& at(std::string_view name) const {
        const Record* record = lookup(name);
        if (record == nullptr) throw std::out_of_range("no record of that name");
        return *record;
    }

    // Adds a record under a name not in the index yet; the record of the name
    // and whether it was added.
    std::pair<Record*, bool> emplace(std::string name, Record record) {
        const std::uint64_t hash = name_hash(name);
        return emplace(std::move(name), std::move(record), hash);
    }
    std::pair<Record*, bool> emplace(std::string name, Record record, std::uint64_t hash) {
        const auto [entry, added] = emplace_entry(std::move(name), std::move(record), hash);
        return {&entry->second, added};
    }
    // The same, giving the whole entry.
    std::pair<value_type*, bool> emplace_entry(std::string name, Record record,
                                               std::uint64_t hash) {
        if (value_type* existing = find_entry(name, hash)) return {existing, false};
        return {add_new(std::move(name), std::move(record), hash), true};
    }

    // Adds a record under a name that the caller has just looked up with the
    // same hash and not found, and gives its entry.
    value_type* add_new(std::string name, Record record, std::uint64_t hash) {
        return add_new_with(std::move(name), hash, std::move(record));
    }
    // The same with a record made in its place from the arguments, or a
    // default one: a large record is then never built only to be moved.
    template <class... Arguments>
    value_type* add_new_with(std::string name, std::uint64_t hash, Arguments&&... arguments) {
        // Room in the list first, so that a record is never built and then
        // left out of it.
        if (records_.size() == records_.capacity())
            records_.reserve(std::max<std::size_t>(initial_slots, records_.size() * 2));
        value_type* added = new (next_place())
            value_type(std::piecewise_construct, std::forward_as_tuple(std::move(name)),
                       std::forward_as_tuple(std::forward<Arguments>(arguments)...));
        ++used_in_last_;
        if (sorted_ && !records_.empty() && !(records_.back()->first < added->first))
            sorted_ = false;
        records_.push_back(added);
        add_to_index(added, hash);
        return added;
    }

    void clear() {
        destroy_records();
        sorted_ = true;
        // Every function keeps its own indexes of locals and globals used,
        // emptied when its body ends and seldom filled again, so an emptied
        // index holds no room at all: its blocks go to the spare blocks that
        // all indexes of this kind share, where the next body's indexes find
        // them, and its lists and index are freed. Kept, they came to a
        // fifth of the peak on a large set of sources.
        give_back_blocks();
        used_in_last_ = 0;
        records_.shrink_to_fit();
        slots_.clear();
        slots_.shrink_to_fit();
        blocks_.shrink_to_fit();
    }

  private:
    static constexpr std::size_t initial_slots = 16;
    static constexpr std::size_t first_block = 8;   // records in the first block
    static constexpr std::size_t last_growth = 10;  // blocks grow up to 8 << 10 records

    struct BlockFree {
        void operator()(value_type* block) const { ::operator delete(static_cast<void*>(block)); }
    };
    using Block = std::unique_ptr<value_type, BlockFree>;

    static std::size_t block_capacity(std::size_t index) {
        return first_block << std::min(index, last_growth);
    }

    // Room for one more record: the next place of the last block, or of a
    // new one. A block's size follows from its position.
    void* next_place() {
        if (blocks_.empty() || used_in_last_ == block_capacity(blocks_.size() - 1)) {
            add_block();
            used_in_last_ = 0;
        }
        return blocks_.back().get() + used_in_last_;
    }

    void add_block() {
        const std::size_t index = blocks_.size();
        std::vector<Block>& spare = spare_blocks()[std::min(index, last_growth)];
        if (!spare.empty()) {
            blocks_.push_back(std::move(spare.back()));
            spare.pop_back();
            return;
        }
        blocks_.emplace_back(
            static_cast<value_type*>(::operator new(block_capacity(index) * sizeof(value_type))));
    }

    // Only one body is scanned at a time, so a few blocks of each size serve
    // all the indexes that are filled and emptied body after body; a block
    // beyond those is freed.
    static constexpr std::size_t spare_per_size = 4;

    // The spare blocks of this kind of index, by their size's position.
    static std::vector<Block>* spare_blocks() {
        static std::vector<Block> spare[last_growth + 1];
        return spare;
    }

    void give_back_blocks() {
        for (std::size_t index = 0; index < blocks_.size(); ++index) {
            std::vector<Block>& spare = spare_blocks()[std::min(index, last_growth)];
            if (spare.size() < spare_per_size) spare.push_back(std::move(blocks_[index]));
        }
        blocks_.clear();
    }

    void destroy_records() {
        for (value_type* record : records_) record->~value_type();
        records_.clear();
    }

    void release() {
        destroy_records();
        blocks_.clear();
    }

    void forget() {
        records_.clear();
        slots_.clear();
        blocks_.clear();
        sorted_ = true;
        used_in_last_ = 0;
    }

    // The first eight bytes of a name as one number, the first byte highest
    // and missing bytes 0. Two names whose numbers differ are in the order of
    // their numbers (a name that ends early is a prefix, and comes first, or
    // differs at a byte that decides); equal numbers leave it to the names.
    static std::uint64_t order_prefix(const std::string& name) {
        std::uint64_t prefix = 0;
        if (name.size() >= 8) {
            // Eight bytes taken at once; the loop is a single byte-swapped
            // load once compiled.
            unsigned char bytes[8];
            std::memcpy(bytes, name.data(), 8);
            for (const unsigned char byte : bytes) prefix = prefix << 8 | byte;
            return prefix;
        }
        for (std::size_t i = 0; i < name.size(); ++i)
            prefix |= std::uint64_t{static_cast<unsigned char>(name[i])} << (56 - 8 * i);
        return prefix;
    }

    // Sorting compares the prefix numbers kept beside the records, so that
    // most comparisons read neither record nor name.
    const std::vector<value_type*>& sorted_order() const {
        if (!sorted_) {
            struct Keyed {
                std::uint64_t prefix;
                value_type* record;
            };
            // The list is made anew for every sort, keeping only its room;
            // one per thread, so that two indexes can be sorted at once.
            thread_local std::vector<Keyed> keyed;
            keyed.clear();
            for (value_type* record : records_)
                keyed.push_back({order_prefix(record->first), record});
            std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
                if (a.prefix != b.prefix) return a.prefix < b.prefix;
                return a.record->first < b.record->first;
            });
            for (std::size_t i = 0; i < keyed.size(); ++i) records_[i] = keyed[i].record;
            sorted_ = true;
        }
        return records_;
    }

    // A slot keeps the hash of its record's name beside it, so that a probe
    // reads a record (and its name) only when the hashes agree: the large
    // indexes are far bigger than the caches, and every record read on the
    // way to the one looked for was a miss of its own.
    struct Slot {
        value_type* record = nullptr;
        std::uint64_t hash = 0;
    };

    value_type* const* find_slot(std::string_view name, std::uint64_t hash) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.record == nullptr) return nullptr;
            if (slot.hash == hash && slot.record->first == name) return &slot.record;
        }
    }

    void place(value_type* record, std::uint64_t hash) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        while (slots_[i].record != nullptr) i = (i + 1) & mask;
        slots_[i] = Slot{record, hash};
    }

    // At most three quarters full, so that every probe sequence is short.
    void add_to_index(value_type* record, std::uint64_t hash) {
        if (records_.size() * 4 > slots_.size() * 3) {
            std::size_t room = slots_.empty() ? initial_slots : slots_.size() * 2;
            while (records_.size() * 4 > room * 3) room *= 2;
            std::vector<Slot> old(room);
            old.swap(slots_);
            for (const Slot& each : old)
                if (each.record != nullptr) place(each.record, each.hash);
        }
        place(record, hash);
    }

    void copy_from(const NameIndex& other) {
        for (const auto& record : other.sorted_order()) emplace(record->first, record->second);
    }

    // Sorted by name when sorted_; the records themselves never move.
    mutable std::vector<value_type*> records_;
    mutable bool sorted_ = true;
    std::vector<Slot> slots_;    // the hash index, empty slots without a record
    std::vector<Block> blocks_;  // where the records live
    std::size_t used_in_last_ = 0;
};
